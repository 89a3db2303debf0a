#pragma once

#include "base/CCRef.h"
#include "base/CCVector.h"
#include "editor-support/cocostudio/ActionTimeline/CCFrame.h"

namespace cocos2d {
class Node;
}

namespace cocostudio::timeline {

class ActionTimeline;

/** The keyframes of one property of the nodes that carry one action tag, in file order. */
class Timeline : public cocos2d::Ref {
 public:
  static Timeline* create();

  /** Jumps to `frameIndex`: finds its keyframe afresh, enters it when it changed, then tweens. */
  void gotoFrame(int frameIndex);
  /** Plays on to `frameIndex`: walks forward from the current keyframe, entering the event frames it
      passes, then enters the new keyframe and tweens. */
  void stepToFrame(int frameIndex);

  const cocos2d::Vector<Frame*>& getFrames() const { return _frames; }
  void addFrame(Frame* frame);

  void setActionTag(int tag) { _actionTag = tag; }
  int getActionTag() const { return _actionTag; }

  void setNode(cocos2d::Node* node);
  cocos2d::Node* getNode() const;

  void setActionTimeline(ActionTimeline* action) { _actionTimeline = action; }
  ActionTimeline* getActionTimeline() const { return _actionTimeline; }

  Timeline* clone();

 private:
  void apply(unsigned int frameIndex);
  void binarySearchKeyFrame(unsigned int frameIndex);
  void updateCurrentKeyFrame(unsigned int frameIndex);
  // The segment [i, i + 1] holding frameIndex; -1 when keyframes out of order hide it.
  long findSegment(unsigned int frameIndex) const;

  cocos2d::Vector<Frame*> _frames;
  Frame* _currentKeyFrame = nullptr;
  unsigned int _currentKeyFrameIndex = 0;
  long _fromIndex = 0;
  long _toIndex = 0;
  unsigned int _betweenDuration = 0;
  int _actionTag = 0;
  ActionTimeline* _actionTimeline = nullptr;
};

}  // namespace cocostudio::timeline
