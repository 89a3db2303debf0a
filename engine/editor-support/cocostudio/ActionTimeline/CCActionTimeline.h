#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "2d/CCAction.h"
#include "base/CCVector.h"
#include "editor-support/cocostudio/ActionTimeline/CCTimeLine.h"

namespace cocostudio::timeline {

/** A named frame range of a timeline ("stand" 0..40, "walk" 41..81). */
struct AnimationInfo {
  AnimationInfo() = default;
  AnimationInfo(const std::string& otherName, int otherStartIndex, int otherEndIndex)
      : name(otherName), startIndex(otherStartIndex), endIndex(otherEndIndex) {}

  std::string name;
  int startIndex = 0;
  int endIndex = 0;
  std::function<void()> clipEndCallBack;
};

/** The animation of a layout file: timelines of node properties, bound by action tag to the nodes of
    the tree it runs on, played at 60 frames a second of action time.

    It never finishes by itself: it stays on its node until stopped or removed. stop() only pauses it on
    its current frame; it stays bound and can be played again. */
class ActionTimeline : public cocos2d::Action {
 public:
  using FrameEventCallFunc = std::function<void(Frame*)>;

  static ActionTimeline* create();

  /** Plays the named animation's frames; an unknown name changes nothing. */
  void play(const std::string& animationName, bool loop);

  void gotoFrameAndPlay(int startIndex);
  void gotoFrameAndPlay(int startIndex, bool loop);
  void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
  /** Plays start..end from `currentFrameIndex`, which is shown at once when the timeline has a node. */
  void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
  /** Shows `startIndex` and pauses there; the end frame stays. */
  void gotoFrameAndPause(int startIndex);

  void pause() { _playing = false; }
  void resume() { _playing = true; }
  bool isPlaying() const { return _playing; }

  /** A speed that is not finite (a damaged file's, say) is ignored. */
  void setTimeSpeed(float speed) {
    if (std::isfinite(speed)) _timeSpeed = speed;
  }
  float getTimeSpeed() const { return _timeSpeed; }

  void setDuration(int duration) { _duration = duration; }
  int getDuration() const { return _duration; }
  int getStartFrame() const { return _startFrame; }
  int getEndFrame() const { return _endFrame; }
  /** Moves the playhead within start..end without showing the frame; the next step goes on from it. */
  void setCurrentFrame(int frameIndex);
  int getCurrentFrame() const { return _currentFrame; }

  void addTimeline(Timeline* timeline);
  void removeTimeline(Timeline* timeline);
  const cocos2d::Vector<Timeline*>& getTimelines() const { return _timelineList; }

  /** Named animations; adding a name that exists already changes nothing. */
  void addAnimationInfo(const AnimationInfo& animationInfo);
  void removeAnimationInfo(const std::string& animationName);
  bool IsAnimationInfoExists(const std::string& animationName) const;
  /** The named animation; an empty one for an unknown name. */
  AnimationInfo getAnimationInfo(const std::string& animationName) const;
  /** Calls `func` whenever a step lands on the named animation's last frame. */
  void setAnimationEndCallFunc(const std::string& animationName, std::function<void()> func);

  void setFrameEventCallFunc(FrameEventCallFunc listener) { _frameEventListener = std::move(listener); }
  void clearFrameEventCallFunc() { _frameEventListener = nullptr; }
  /** Called on the step that reaches the end frame. */
  void setLastFrameCallFunc(std::function<void()> listener) { _lastFrameListener = std::move(listener); }
  void clearLastFrameCallFunc() { _lastFrameListener = nullptr; }

  /** Callbacks for steps that land exactly on `frameIndex`, several per frame under different keys;
      jumps do not call them. */
  void addFrameEndCallFunc(int frameIndex, const std::string& funcKey, std::function<void()> func);
  void removeFrameEndCallFunc(int frameIndex, const std::string& funcKey);
  void removeFrameEndCallFuncs(int frameIndex);
  void clearFrameEndCallFuncs() { _frameEndCallFuncs.clear(); }

  /** Fires the frame-event callback; called by event frames. */
  void emitFrameEvent(Frame* frame);

  // Action
  ActionTimeline* clone() const override;
  ActionTimeline* reverse() const override { return nullptr; }
  bool isDone() const override { return false; }
  /** Takes the node's tag and binds every timeline to the node of its action tag in the tree. */
  void startWithTarget(cocos2d::Node* target) override;
  /** Pauses on the current frame; the timeline stays bound to its nodes. */
  void stop() override { pause(); }
  void step(float delta) override;

 private:
  void gotoFrame(int frameIndex);
  void stepToFrame(int frameIndex);
  void emitFrameEndCallFuncs(int frameIndex);

  // Timelines by action tag (ascending), and all of them in the order they were added.
  std::map<int, cocos2d::Vector<Timeline*>> _timelineMap;
  cocos2d::Vector<Timeline*> _timelineList;

  int _duration = 0;
  double _time = 0;
  float _timeSpeed = 1;
  float _frameInternal = 1 / 60.0f;
  bool _playing = false;
  int _currentFrame = 0;
  int _startFrame = 0;
  int _endFrame = 0;
  bool _loop = false;

  FrameEventCallFunc _frameEventListener;
  std::function<void()> _lastFrameListener;
  std::map<int, std::map<std::string, std::function<void()>>> _frameEndCallFuncs;
  std::unordered_map<std::string, AnimationInfo> _animationInfos;
};

}  // namespace cocostudio::timeline
