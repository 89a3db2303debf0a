/*
 * Wraps a Cocos Studio node tree and its ActionTimeline for scripts. Loading picks a
 * language-prefixed file when one exists, and the wrapper keeps the root node and timeline
 * retained for its lifetime. Transform, visibility, opacity and text calls act on the root or on a
 * child found by name. Animations are named ranges of the timeline whose frame arguments count
 * from the range's first frame. Controllers are child wrappers that run their own timeline on a
 * sub-node. The parent owns them and passes its pause state down to them. Pausing nests by count,
 * and blinking tints every sprite below the root.
 */
#include "c2dw/CSNode.h"

#include <climits>
#include <cmath>
#include <string>

#include "2d/CCActionInterval.h"
#include "2d/CCNode.h"
#include "2d/CCSprite.h"
#include "ChangeColorBy.h"
#include "base/CCConsole.h"
#include "base/ccUtils.h"
#include "c2dw/ExistFile.h"
#include "c2dw/Language.h"
#include "c2dw/Utility.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "renderer/CCTexture2D.h"
#include "ui/UIText.h"
#include "ui/UITextBMFont.h"
#include "zem/util/FixedString.h"

namespace c2dw {

namespace {

using cocostudio::timeline::ActionTimeline;

// Null becomes "", so the loader, string widgets and the %s in log calls never receive a null
// pointer.
const char* orEmpty(const char* text) { return text ? text : ""; }

// Depth first over the children in child order; the start node itself is not visited.
template <class F>
void forEachSpriteBelow(cocos2d::Node* node, const F& visit) {
  if (!node) return;
  for (cocos2d::Node* child : node->getChildren()) {
    // Only sprites are visited, but the walk still descends into non-sprite children, so sprites
    // under plain nodes are reached.
    if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(child)) visit(sprite);
    forEachSpriteBelow(child, visit);
  }
}

void setAliasBelow(cocos2d::Node* node, bool alias) {
  forEachSpriteBelow(node, [alias](cocos2d::Sprite* sprite) {
    // The parameters are set on the texture object, so every other sprite sharing that texture
    // changes with it. Sprites with no texture are skipped.
    cocos2d::Texture2D* texture = sprite->getTexture();
    if (!texture) return;
    if (alias) {
      texture->setAliasTexParameters();
    } else {
      texture->setAntiAliasTexParameters();
    }
  });
}

// (int)(a x 255) cut to its low 8 bits; a product that is NaN or does not fit an int gives 0.
GLubyte opacityByte(float a) {
  // The product is taken in double so a huge float cannot overflow before the range test. For
  // example, 0.5 gives 127.5, which becomes 127; 1.2 gives 306, and 306 & 0xFF gives 50; -0.1
  // gives -25.5, which becomes -25 and then 231.
  const double product = a * 255.0;
  // NaN fails both comparisons and so also returns 0.
  if (!(product > static_cast<double>(INT_MIN) - 1.0 && product < static_cast<double>(INT_MAX) + 1.0)) return 0;
  return static_cast<GLubyte>(static_cast<int>(product) & 0xFF);
}

}  // namespace

CSNode::CSNode() = default;

// The timeline is stopped on the root while both are still retained, and only then released.
// Controllers are removed from last to first, and each slot is cleared and removed before its
// wrapper is deleted, so the array never holds a pointer to a freed wrapper.
CSNode::~CSNode() {
  if (rootNode_ && timeline_) rootNode_->stopAction(timeline_);
  setTimeline(nullptr);
  setRootNode(nullptr);
  while (controllers_.count() > 0) {
    const int last = controllers_.count() - 1;
    CSNode* controller = controllers_.at(last);
    *controllers_.slot(last) = nullptr;
    controllers_.removeAt(last);
    delete controller;
  }
}

void CSNode::setRootNode(cocos2d::Node* node) {
  if (node == rootNode_) return;
  // Retaining the new node before releasing the old keeps it alive even if the old root was its
  // only owner, for example a node from inside the old tree.
  if (node) node->retain();
  if (rootNode_) rootNode_->release();
  rootNode_ = node;
}

void CSNode::setTimeline(ActionTimeline* timeline) {
  if (timeline == timeline_) return;
  if (timeline) timeline->retain();
  if (timeline_) timeline_->release();
  timeline_ = timeline;
}

CSNode* CSNode::New() { return new CSNode(); }

// Controllers belong to their parent wrapper, which deletes them in its destructor. Deleting one
// here would leave the parent a dangling pointer, so it is logged and refused. A null node reaches
// delete, which does nothing.
void CSNode::Delete(CSNode* node) {
  if (node && node->isController_) {
    cocos2d::log("C2dw.CSNode Delete: a controller belongs to its parent wrapper and is not deleted");
    return;
  }
  delete node;
}

// --- Loading ---

void CSNode::init(const char* directory, const char* file, bool alias) {
  // With language code "en" and file "title.csb", the candidate "en_title.csb" is checked in the
  // directory and used if present. Otherwise the plain name loads, and with no code the plain name
  // is used directly.
  directory = orEmpty(directory);
  file = orEmpty(file);
  std::string chosen = file;
  if (const char* code = currentLangCode()) {
    const auto candidate = zem::util::FixedString<>::Format("%s_%s", code, file);
    if (isExistFile(directory, candidate.c_str())) chosen = candidate.c_str();
  }
  cocos2d::Node* node = cocos2d::CSLoader::createNodeWithDirectory(directory, chosen, alias);
  ActionTimeline* timeline = cocos2d::CSLoader::createTimelineWithDirectory(directory, chosen);
  // Both the tree and the timeline must load; if either fails, any earlier ones are released and
  // the wrapper is left empty. Every method that checks rootNode_ or timeline_ then does nothing.
  if (!node || !timeline) {
    cocos2d::log("C2dw.CSNode: cannot load %s/%s", directory, chosen.c_str());
    setTimeline(nullptr);
    setRootNode(nullptr);
    return;
  }
  setRootNode(node);
  setTimeline(timeline);
  // The timeline runs as an action on the root, so it advances only while the root is in a running
  // scene.
  rootNode_->runAction(timeline_);
  if (alias) setAliasBelow(rootNode_, true);
}

// The root is set first and kept even if the timeline fails. The language prefix goes on the file
// name after the last slash: "anim/walk.csb" with "en" becomes "anim/en_walk.csb", and "walk.csb"
// becomes "en_walk.csb".
void CSNode::initWithNode(cocos2d::Node* node, const char* timelineFile) {
  const std::string file = orEmpty(timelineFile);
  setRootNode(node);
  std::string chosen = file;
  if (const char* code = currentLangCode()) {
    const std::size_t slash = file.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto candidate = zem::util::FixedString<>::Format("%s%s_%s", dir.c_str(), code, name.c_str());
    if (isExistPath(candidate.c_str())) chosen = candidate.c_str();
  }
  ActionTimeline* timeline = cocos2d::CSLoader::createTimeline(chosen);
  // A null node has already cleared the root above, so both end up empty. A failed timeline keeps
  // the node but drops any earlier timeline.
  if (!node || !timeline) {
    cocos2d::log("C2dw.CSNode: cannot load the timeline %s", chosen.c_str());
    setTimeline(nullptr);
    return;
  }
  setTimeline(timeline);
  rootNode_->runAction(timeline_);
}

// --- Tree ---

cocos2d::Node* CSNode::namedNode(const char* name, const char* operation) const {
  // Without a root it returns null silently; a failed search is logged under the caller's
  // operation name.
  if (!rootNode_) return nullptr;
  cocos2d::Node* node = findNode(name);
  if (!node) cocos2d::log("C2dw.CSNode %s: no node named \"%s\"", operation, orEmpty(name));
  return node;
}

void CSNode::addChild(const char* name, cocos2d::Node* child) {
  cocos2d::Node* node = namedNode(name, "addChild");
  if (node && child) node->addChild(child);
}

void CSNode::removeChild(const char* name, cocos2d::Node* child) {
  cocos2d::Node* node = namedNode(name, "removeChild");
  // Removal with cleanup also stops the child's actions and scheduled callbacks.
  if (node && child) node->removeChild(child, true);
}

void CSNode::removeFromParent(bool cleanup) {
  if (rootNode_) rootNode_->removeFromParentAndCleanup(cleanup);
}

cocos2d::Node* CSNode::parent() const { return rootNode_ ? rootNode_->getParent() : nullptr; }

cocos2d::Node* CSNode::findNode(const char* name) const { return Utility::FindChildrenNode(rootNode_, name); }

bool CSNode::isExistNode(const char* name) const { return findNode(name) != nullptr; }

// --- Transform, visibility, opacity ---

void CSNode::setPosition(const cocos2d::Vec2& position) {
  if (rootNode_) rootNode_->setPosition(position);
}

void CSNode::setPosition(float x, float y) { setPosition(cocos2d::Vec2(x, y)); }

cocos2d::Vec2 CSNode::getPosition() const { return rootNode_ ? rootNode_->getPosition() : cocos2d::Vec2::ZERO; }

cocos2d::Vec2 CSNode::worldPositionOf(const cocos2d::Node* node) const {
  // The result is the world point of the node's local origin minus the position of the root's
  // parent. For example, a world point (300,200) with the parent at (100,50) gives (200,150). The
  // parent's scale and rotation are not taken out.
  const cocos2d::Node* rootParent = rootNode_ ? rootNode_->getParent() : nullptr;
  if (!node || !rootParent) {
    if (rootNode_ && !rootParent) cocos2d::log("C2dw.CSNode getWorldPosition: the root node has no parent");
    return cocos2d::Vec2::ZERO;
  }
  return node->convertToWorldSpace(cocos2d::Vec2::ZERO) - rootParent->getPosition();
}

cocos2d::Vec2 CSNode::getWorldPosition() const { return worldPositionOf(rootNode_); }

cocos2d::Vec2 CSNode::getWorldPosition(const char* name) const {
  return worldPositionOf(namedNode(name, "getWorldPosition"));
}

void CSNode::setScale(float scale) {
  if (rootNode_) rootNode_->setScale(scale);
}

void CSNode::setScaleX(float scale) {
  if (rootNode_) rootNode_->setScaleX(scale);
}

void CSNode::setScaleY(float scale) {
  if (rootNode_) rootNode_->setScaleY(scale);
}

// This returns only the X scale, so after reverseX it is negative.
float CSNode::getScale() const { return rootNode_ ? rootNode_->getScaleX() : 0.0f; }

void CSNode::reverseX() {
  // Negating the X scale mirrors the tree horizontally, and a second call restores it.
  if (rootNode_) rootNode_->setScaleX(rootNode_->getScaleX() * -1.0f);
}

void CSNode::setRotate(float degrees) {
  if (rootNode_) rootNode_->setRotation(degrees);
}

// setRotation in cocos2d sets both rotation skews, so reading the X skew returns what setRotate
// set.
float CSNode::getRotate() const { return rootNode_ ? rootNode_->getRotationSkewX() : 0.0f; }

void CSNode::setSkewX(float degrees) {
  if (rootNode_) rootNode_->setSkewX(degrees);
}

void CSNode::setSkewY(float degrees) {
  if (rootNode_) rootNode_->setSkewY(degrees);
}

void CSNode::setVisibility(bool visible) {
  if (rootNode_) rootNode_->setVisible(visible);
}

void CSNode::setVisibility(const char* name, bool visible) {
  if (cocos2d::Node* node = namedNode(name, "setVisibility")) node->setVisible(visible);
}

bool CSNode::isVisible() const { return rootNode_ && rootNode_->isVisible(); }

void CSNode::setOpacity(float a) {
  if (!rootNode_) return;
  // Cascading makes children draw with the root's opacity multiplied in. a is on a 0 to 1 scale,
  // so 0.5 gives 127.
  rootNode_->setCascadeOpacityEnabled(true);
  rootNode_->setOpacity(opacityByte(a));
}

// --- Texts ---

void CSNode::setWidgetText(const char* name, const char* text, bool bitmapFont) {
  // The flag picks both the widget class and the operation name for logs; a node of the other
  // class is logged and left unchanged.
  const char* operation = bitmapFont ? "setText" : "setLabelText";
  cocos2d::Node* node = namedNode(name, operation);
  if (!node) return;
  if (bitmapFont) {
    if (auto* widget = dynamic_cast<cocos2d::ui::TextBMFont*>(node)) {
      widget->setString(orEmpty(text));
      return;
    }
  } else if (auto* widget = dynamic_cast<cocos2d::ui::Text*>(node)) {
    widget->setString(orEmpty(text));
    return;
  }
  cocos2d::log("C2dw.CSNode %s: \"%s\" is not a %s", operation, orEmpty(name), bitmapFont ? "TextBMFont" : "Text");
}

void CSNode::setText(const char* name, const char* text) { setWidgetText(name, text, true); }

void CSNode::setTextWithLabel(const char* name, const char* key) {
  // The temporary string from messageText lives until the end of the full expression, so its c_str
  // stays valid through setWidgetText.
  setWidgetText(name, messageText(orEmpty(key)).c_str(), true);
}

void CSNode::setLabelText(const char* name, const char* text) { setWidgetText(name, text, false); }

void CSNode::setLabelTextWithLabel(const char* name, const char* key) {
  setWidgetText(name, messageText(orEmpty(key)).c_str(), false);
}

// --- Animations ---

void CSNode::startAnim(const char* name, bool loop, bool hold) {
  // Callers must have checked timeline_. A looping animation is stopped before the new one starts.
  if (isLoop_) timeline_->stop();
  isHeld_ = hold;
  timeline_->play(orEmpty(name), loop);
  // The frame where the named animation begins is recorded after play, and every frame argument
  // and reader is offset by it.
  startFrame_ = timeline_->getCurrentFrame();
  isLoop_ = loop;
}

void CSNode::playAnim(const char* name, bool loop) {
  if (!timeline_) return;
  startAnim(name, loop, false);
}

void CSNode::playAnim(const char* name, int frame, bool loop) {
  if (!timeline_) return;
  startAnim(name, loop, false);
  // ActionTimeline::play has already narrowed the timeline to the animation's range, so
  // getEndFrame is that animation's last frame. With the animation starting at 120, a frame of 5
  // plays from 125 to the end.
  timeline_->gotoFrameAndPlay(startFrame_, timeline_->getEndFrame(), startFrame_ + frame, loop);
}

void CSNode::playAnim(const char* name, int first, int last, bool loop) {
  if (!timeline_) return;
  startAnim(name, loop, false);
  // first and last count from the animation's start: with a start of 120, 2 and 10 play 122 to
  // 130.
  timeline_->gotoFrameAndPlay(startFrame_ + first, startFrame_ + last, startFrame_ + first, loop);
}

void CSNode::playAndPauseAnim(const char* name, int frame) {
  if (!timeline_) return;
  // The hold flag makes setPause skip resuming, so the paused frame stays after an unpause.
  startAnim(name, false, true);
  timeline_->gotoFrameAndPause(startFrame_ + frame);
}

void CSNode::tryPlayAnim(const char* name, bool loop) {
  if (isExistAnim(name)) playAnim(name, loop);
}

void CSNode::tryPlayAnim(const char* name, int frame, bool loop) {
  if (isExistAnim(name)) playAnim(name, frame, loop);
}

void CSNode::tryPlayAnim(const char* name, int first, int last, bool loop) {
  if (isExistAnim(name)) playAnim(name, first, last, loop);
}

void CSNode::tryPlayAndPauseAnim(const char* name, int frame) {
  if (isExistAnim(name)) playAnim(name, frame, false);
}

void CSNode::stopLoopAnim() {
  if (!timeline_) return;
  // Rather than cutting a loop off, the current pass finishes once without looping; if it is
  // already on the end frame, the timeline simply stops.
  const int current = timeline_->getCurrentFrame();
  const int end = timeline_->getEndFrame();
  if (current == end) {
    timeline_->stop();
  } else {
    timeline_->gotoFrameAndPlay(current, end, false);
  }
  isLoop_ = false;
}

void CSNode::stopAnim() {
  if (timeline_) timeline_->stop();
}

bool CSNode::isAnimating() const { return timeline_ && timeline_->isPlaying(); }

void CSNode::setAnimSpeed(float speed) {
  if (timeline_) timeline_->setTimeSpeed(speed);
}

// Both readers count from the animation's start frame.
int CSNode::animCurrentFrame() const { return timeline_ ? timeline_->getCurrentFrame() - startFrame_ : 0; }

int CSNode::animEndFrame() const { return timeline_ ? timeline_->getEndFrame() - startFrame_ : 0; }

bool CSNode::isExistAnim(const char* name) const {
  // Without a timeline every name counts as absent, so the tryPlay methods then do nothing.
  return timeline_ && timeline_->IsAnimationInfoExists(orEmpty(name));
}

// --- Controllers ---

CSNode* CSNode::addNodeCtrl(const char* name, const char* timelineFile) {
  // Capacity is checked before the name is looked up, so a full array fails even for a valid name.
  if (controllers_.isFull()) {
    cocos2d::log("C2dw.CSNode addNodeCtrl: all %d controllers are in use", kControllerCapacity);
    return nullptr;
  }
  cocos2d::Node* node = namedNode(name, "addNodeCtrl");
  if (!node) return nullptr;
  auto* controller = new CSNode();
  // The flag makes Delete refuse this wrapper, which stays owned by controllers_ and is deleted in
  // this destructor.
  controller->isController_ = true;
  controllers_.push(controller);
  // The controller is stored and returned even if its timeline fails to load; it then has a root
  // and no timeline.
  controller->initWithNode(node, timelineFile);
  return controller;
}

CSNode* CSNode::nodeCtrl(int index) const {
  // The index is checked against the fixed capacity, not the number in use.
  if (index < 0 || index >= kControllerCapacity) return nullptr;
  return *controllers_.slot(index);
}

// --- Pause ---

void CSNode::setPause(bool pause) {
  if (!timeline_) return;
  // Pauses nest. For example, pause, pause, unpause leaves the count at 1 and stays paused, and a
  // second unpause brings it to 0 and resumes. Only the first pause and the last unpause reach the
  // controllers, whose own counts therefore move only between 0 and 1.
  if (pause) {
    if (pauseCount_ == 0) {
      timeline_->pause();
      for (CSNode* controller : controllers_) controller->setPause(true);
      // Blink tints are actions on the sprites, not on the timeline, so they are paused
      // separately.
      if (isBlinking_) forEachSpriteBelow(rootNode_, [](cocos2d::Sprite* sprite) { sprite->pause(); });
    }
    ++pauseCount_;
    return;
  }
  --pauseCount_;
  // A held animation stays paused even when the count reaches zero.
  if (pauseCount_ != 0 || isHeld_) return;
  timeline_->resume();
  for (CSNode* controller : controllers_) controller->setPause(false);
  if (isBlinking_) forEachSpriteBelow(rootNode_, [](cocos2d::Sprite* sprite) { sprite->resume(); });
}

// --- Blink and filtering ---

void CSNode::startBlink(float grey, float tintTime, float waitTime) {
  // The same grey level goes into all three color channels.
  startBlink(cocos2d::Vec3(grey, grey, grey), tintTime, waitTime);
}

void CSNode::startBlink(const cocos2d::Vec3& color, float tintTime, float waitTime) {
  // A second call while blinking, or a call with no root, does nothing. stopAllActions drops any
  // other actions already running on those sprites.
  if (isBlinking_ || !rootNode_) return;
  isBlinking_ = true;
  forEachSpriteBelow(rootNode_, [&](cocos2d::Sprite* sprite) {
    sprite->stopAllActions();
    // Each sprite repeats forever: a tint over tintTime, then a pause of waitTime.
    sprite->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        ChangeColorBy::create(tintTime, color, true), cocos2d::DelayTime::create(waitTime), nullptr)));
  });
}

void CSNode::stopBlink() {
  if (!isBlinking_) return;
  isBlinking_ = false;
  // Every sprite's actions are stopped and replaced by a single zero-duration ChangeColorBy.
  forEachSpriteBelow(rootNode_, [](cocos2d::Sprite* sprite) {
    sprite->stopAllActions();
    sprite->runAction(ChangeColorBy::create(0.0f, cocos2d::Vec3(0, 0, 0), false));
  });
}

// The root itself is not visited, so if it is a sprite its own texture keeps its mode.
void CSNode::setNodeAliasMode(bool alias) { setAliasBelow(rootNode_, alias); }

void CSNode::setNodeAliasMode(const char* name, bool alias) {
  if (cocos2d::Node* node = namedNode(name, "setNodeAliasMode")) setAliasBelow(node, alias);
}

}  // namespace c2dw
