#pragma once

#include <cstdint>

#include "math/Vec2.h"
#include "math/Vec3.h"
#include "zem/util/FixedArray.h"

namespace cocos2d {
class Node;
}
namespace cocostudio::timeline {
class ActionTimeline;
}

namespace c2dw {

// A node tree loaded from a Cocos Studio layout, in its language variant when one exists, with the
// timeline of the same file running on it. Frame numbers given and answered count from the first frame
// of the animation last started. Pauses nest; sprites blink through the tint action; up to 22 child
// controllers drive nodes of the tree with timelines of their own.
//
// A wrapper whose layout or timeline could not be read stays unloaded: its operations do nothing and its
// queries answer 0, false or null (isAnimEnd true). Operations on a named node that does not exist do
// nothing and log the name.
class CSNode {
public:
  static constexpr int kControllerCapacity = 22;

  CSNode();
  virtual ~CSNode();
  CSNode(const CSNode&) = delete;
  CSNode& operator=(const CSNode&) = delete;

  virtual cocos2d::Node* getRootNode() const { return rootNode_; }
  // Retains the new node and releases the old one; nothing when it is the same.
  virtual void setRootNode(cocos2d::Node* node);
  virtual cocostudio::timeline::ActionTimeline* getTimeline() const { return timeline_; }
  virtual void setTimeline(cocostudio::timeline::ActionTimeline* timeline);

  // Script creation and destruction; Delete of null does nothing, and a controller (owned by its parent
  // wrapper) is not deleted.
  static CSNode* New();
  static void Delete(CSNode* node);

  // Loads `directory`/`file` (or its language variant "CODE_file") with the timeline of the same file
  // and runs the timeline on the tree; with `alias` every texture of the tree is pixel-exact.
  void init(const char* directory, const char* file, bool alias = false);
  // A controller: adopts `node` and runs on it the timeline of `timelineFile` (or its language variant
  // "dir/CODE_file"), loaded without a base directory.
  void initWithNode(cocos2d::Node* node, const char* timelineFile);

  // Tree.
  void addChild(const char* name, cocos2d::Node* child);
  void removeChild(const char* name, cocos2d::Node* child);
  void removeFromParent(bool cleanup);
  cocos2d::Node* root() const { return rootNode_; }
  cocos2d::Node* parent() const;
  cocos2d::Node* findNode(const char* name) const;
  bool isExistNode(const char* name) const;

  // Transform, visibility, opacity of the root node.
  void setPosition(const cocos2d::Vec2& position);
  void setPosition(float x, float y);
  cocos2d::Vec2 getPosition() const;
  // The world position of the root (or named) node's origin minus the root's parent's position; the
  // world origin when the root has no parent.
  cocos2d::Vec2 getWorldPosition() const;
  cocos2d::Vec2 getWorldPosition(const char* name) const;
  void setScale(float scale);
  void setScaleX(float scale);
  void setScaleY(float scale);
  float getScale() const;
  void reverseX();
  void setRotate(float degrees);
  float getRotate() const;
  void setSkewX(float degrees);
  void setSkewY(float degrees);
  void setVisibility(bool visible);
  void setVisibility(const char* name, bool visible);
  bool isVisible() const;
  // a x 255 truncated, low 8 bits; cascades to the children. NaN and values beyond the int range give 0.
  void setOpacity(float a);

  // Texts of named widgets: TextBMFont (setText) and Text (setLabelText), directly or by message key.
  void setText(const char* name, const char* text);
  void setTextWithLabel(const char* name, const char* key);
  void setLabelText(const char* name, const char* text);
  void setLabelTextWithLabel(const char* name, const char* key);

  // Animations.
  void playAnim(const char* name, bool loop);
  void playAnim(const char* name, int frame, bool loop);
  void playAnim(const char* name, int first, int last, bool loop);
  void playAndPauseAnim(const char* name, int frame);
  void tryPlayAnim(const char* name, bool loop);
  void tryPlayAnim(const char* name, int frame, bool loop);
  void tryPlayAnim(const char* name, int first, int last, bool loop);
  void tryPlayAndPauseAnim(const char* name, int frame);
  void stopLoopAnim();
  void stopAnim();
  bool isAnimating() const;
  bool isAnimEnd() const { return !isAnimating(); }
  void setAnimSpeed(float speed);
  int animCurrentFrame() const;
  int animEndFrame() const;
  bool isExistAnim(const char* name) const;

  // Child controllers: null when the list is full or the name matches nothing; null outside 0 .. count - 1.
  CSNode* addNodeCtrl(const char* name, const char* timelineFile);
  CSNode* nodeCtrl(int index) const;
  int nodeCtrlCount() const { return controllers_.count(); }
  bool isController() const { return isController_; }

  // Counted pause of the timeline, the controllers and the blinking sprites.
  void setPause(bool pause);
  bool isPause() const { return pauseCount_ > 0; }

  void startBlink(float grey, float tintTime, float waitTime);
  void startBlink(const cocos2d::Vec3& color, float tintTime, float waitTime);
  void stopBlink();
  bool isBlink() const { return isBlinking_; }

  // Nearest-neighbour (true) or linear filtering for every sprite texture below the root (or named) node.
  void setNodeAliasMode(bool alias);
  void setNodeAliasMode(const char* name, bool alias);

private:
  void startAnim(const char* name, bool loop, bool hold);
  // The named node, or null with a log line naming the operation.
  cocos2d::Node* namedNode(const char* name, const char* operation) const;
  cocos2d::Vec2 worldPositionOf(const cocos2d::Node* node) const;
  void setWidgetText(const char* name, const char* text, bool bitmapFont);

  cocos2d::Node* rootNode_ = nullptr;
  cocostudio::timeline::ActionTimeline* timeline_ = nullptr;
  zem::util::FixedArray<CSNode*, kControllerCapacity> controllers_;
  std::int32_t startFrame_ = 0;
  std::int32_t pauseCount_ = 0;
  bool isHeld_ = false;
  bool isLoop_ = false;
  bool isBlinking_ = false;
  bool isController_ = false;
};

}  // namespace c2dw
