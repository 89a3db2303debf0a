/*
 * Keyframe kinds for a timeline: when entered, each kind writes its value onto the bound node, and
 * the tweened kinds also store the difference to the next keyframe. Timeline enters a keyframe
 * through onEnter with the keyframe after it, then calls apply with the fraction of the segment
 * covered. apply eases that fraction and passes it to onApply, which adds the fraction of the
 * stored difference to the entered value. Clones copy the kind's own value first, then the shared
 * index, tween and easing settings through cloneProperty; they get a timeline and node only once
 * added and bound again.
 */
#include "editor-support/cocostudio/ActionTimeline/CCFrame.h"

#include <algorithm>

#include "2d/CCNode.h"
#include "2d/CCSprite.h"
#include "2d/CCSpriteFrameCache.h"
#include "base/ccMacros.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "editor-support/cocostudio/ActionTimeline/CCTimeLine.h"

using cocos2d::Node;

namespace cocostudio::timeline {

namespace {

// Every create() goes through here, so each new frame is autoreleased and a caller that keeps it
// must retain it, as the timeline's frame vector does.
template <class T> T* createFrame() {
  T* frame = new T();
  frame->autorelease();
  return frame;
}

// A tweened channel as the engine stores it. Curves that overshoot (back, elastic) can leave 0..255;
// the value is held at the nearest end instead of wrapping.
GLubyte toByte(float value) { return static_cast<GLubyte>(std::clamp(value, 0.0f, 255.0f)); }

}  // namespace

// A keyframe with its tween flag cleared keeps the value it set on entry, because onApply is never
// reached. Linear and TWEEN_EASING_MAX pass the fraction through unchanged: 0.5 reaches onApply as
// 0.5.
void Frame::apply(float percent) {
  if (!_tween) return;
  float tweened = percent;
  if (_tweenType != cocos2d::tweenfunc::Linear && _tweenType != cocos2d::tweenfunc::TWEEN_EASING_MAX) {
    tweened = tweenPercent(percent);
  }
  onApply(tweened);
}

// Curves other than the custom one get the parameter list only when it holds at least one value;
// an empty list passes null to tweenTo.
float Frame::tweenPercent(float percent) const {
  // A custom curve reads four points; with fewer it stays linear rather than reading past them.
  const std::size_t needed = _tweenType == cocos2d::tweenfunc::CUSTOM_EASING ? 8 : 1;
  const float* params = _easingParams.size() >= needed ? _easingParams.data() : nullptr;
  return cocos2d::tweenfunc::tweenTo(percent, _tweenType, params);
}

// Frames with no timeline, or whose timeline has no action timeline, emit nothing.
void Frame::emitEvent() {
  if (_timeline && _timeline->getActionTimeline()) _timeline->getActionTimeline()->emitFrameEvent(this);
}

// Timeline and node are not copied; Timeline::addFrame and setNode supply them to the clone.
void Frame::cloneProperty(Frame* frame) {
  _frameIndex = frame->_frameIndex;
  _tween = frame->_tween;
  _tweenType = frame->_tweenType;
  _easingParams = frame->_easingParams;
}

// Visible

VisibleFrame* VisibleFrame::create() { return createFrame<VisibleFrame>(); }

Frame* VisibleFrame::clone() {
  VisibleFrame* frame = create();
  frame->setVisible(_visible);
  frame->cloneProperty(this);
  return frame;
}

void VisibleFrame::onEnter(Frame*, int) {
  if (_node) _node->setVisible(_visible);
}

// Texture

TextureFrame* TextureFrame::create() { return createFrame<TextureFrame>(); }

Frame* TextureFrame::clone() {
  TextureFrame* frame = create();
  frame->setTextureName(_textureName);
  frame->cloneProperty(this);
  return frame;
}

void TextureFrame::setNode(Node* node) {
  Frame::setNode(node);
  // For a node that is not a sprite this leaves _sprite null, so onEnter does nothing.
  _sprite = dynamic_cast<cocos2d::Sprite*>(node);
}

void TextureFrame::onEnter(Frame*, int) {
  if (!_sprite) return;
  const cocos2d::BlendFunc blend = _sprite->getBlendFunc();
  // A name registered in the sprite frame cache wins; otherwise the name is loaded as an image
  // file.
  if (cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(_textureName)) {
    _sprite->setSpriteFrame(frame);
  } else {
    _sprite->setTexture(_textureName);
  }
  // A new texture may change the blend mode; the sprite keeps the one it had.
  if (_sprite->getBlendFunc() != blend) _sprite->setBlendFunc(blend);
}

// Rotation skew

RotationSkewFrame* RotationSkewFrame::create() { return createFrame<RotationSkewFrame>(); }

Frame* RotationSkewFrame::clone() {
  RotationSkewFrame* frame = create();
  frame->setSkewX(_skewX);
  frame->setSkewY(_skewY);
  frame->cloneProperty(this);
  return frame;
}

void RotationSkewFrame::onEnter(Frame* nextFrame, int) {
  if (!_node) return;
  _node->setRotationSkewX(_skewX);
  _node->setRotationSkewY(_skewY);
  if (_tween) {
    // next() casts without a check, so the next keyframe must be of this same kind. Example: skew
    // X 10 toward 40 stores 30, and at a fraction of 0.5 onApply sets 25.
    _betweenSkewX = next<RotationSkewFrame>(nextFrame)._skewX - _skewX;
    _betweenSkewY = next<RotationSkewFrame>(nextFrame)._skewY - _skewY;
  }
}

void RotationSkewFrame::onApply(float percent) {
  // With no difference on either axis the node is left alone, so a still segment does not reset it
  // on every step.
  if (_node && (_betweenSkewX != 0 || _betweenSkewY != 0)) {
    _node->setRotationSkewX(_skewX + percent * _betweenSkewX);
    _node->setRotationSkewY(_skewY + percent * _betweenSkewY);
  }
}

// Position

PositionFrame* PositionFrame::create() { return createFrame<PositionFrame>(); }

Frame* PositionFrame::clone() {
  PositionFrame* frame = create();
  frame->setPosition(_position);
  frame->cloneProperty(this);
  return frame;
}

void PositionFrame::onEnter(Frame* nextFrame, int) {
  if (!_node) return;
  _node->setPosition(_position);
  if (_tween) {
    // Example: (0, 0) toward (100, 50) stores 100 and 50; a fraction of 0.25 places the node at
    // (25, 12.5).
    _betweenX = next<PositionFrame>(nextFrame)._position.x - _position.x;
    _betweenY = next<PositionFrame>(nextFrame)._position.y - _position.y;
  }
}

void PositionFrame::onApply(float percent) {
  if (_node && (_betweenX != 0 || _betweenY != 0)) {
    _node->setPosition(cocos2d::Vec2(_position.x + _betweenX * percent, _position.y + _betweenY * percent));
  }
}

// Scale

ScaleFrame* ScaleFrame::create() { return createFrame<ScaleFrame>(); }

Frame* ScaleFrame::clone() {
  ScaleFrame* frame = create();
  frame->setScaleX(_scaleX);
  frame->setScaleY(_scaleY);
  frame->cloneProperty(this);
  return frame;
}

void ScaleFrame::onEnter(Frame* nextFrame, int) {
  if (!_node) return;
  _node->setScaleX(_scaleX);
  _node->setScaleY(_scaleY);
  if (_tween) {
    // Example: scale 1 toward 2 stores 1; a fraction of 0.5 sets 1.5.
    _betweenScaleX = next<ScaleFrame>(nextFrame)._scaleX - _scaleX;
    _betweenScaleY = next<ScaleFrame>(nextFrame)._scaleY - _scaleY;
  }
}

void ScaleFrame::onApply(float percent) {
  if (_node && (_betweenScaleX != 0 || _betweenScaleY != 0)) {
    _node->setScaleX(_scaleX + _betweenScaleX * percent);
    _node->setScaleY(_scaleY + _betweenScaleY * percent);
  }
}

// Anchor point

AnchorPointFrame* AnchorPointFrame::create() { return createFrame<AnchorPointFrame>(); }

Frame* AnchorPointFrame::clone() {
  AnchorPointFrame* frame = create();
  frame->setAnchorPoint(_anchorPoint);
  frame->cloneProperty(this);
  return frame;
}

void AnchorPointFrame::onEnter(Frame* nextFrame, int) {
  if (!_node) return;
  _node->setAnchorPoint(_anchorPoint);
  if (_tween) {
    const cocos2d::Vec2& to = next<AnchorPointFrame>(nextFrame)._anchorPoint;
    _betweenAnchorPoint = cocos2d::Vec2(to.x - _anchorPoint.x, to.y - _anchorPoint.y);
  }
}

void AnchorPointFrame::onApply(float percent) {
  if (_node && (_betweenAnchorPoint.x != 0 || _betweenAnchorPoint.y != 0)) {
    _node->setAnchorPoint(cocos2d::Vec2(_betweenAnchorPoint.x * percent + _anchorPoint.x,
                                        _betweenAnchorPoint.y * percent + _anchorPoint.y));
  }
}

// Inner action

const std::string InnerActionFrame::AnimationAllName = "-- ALL --";

InnerActionFrame* InnerActionFrame::create() { return createFrame<InnerActionFrame>(); }

// A frame entered by name copies only the name, so the clone's start and end stay 0.
Frame* InnerActionFrame::clone() {
  InnerActionFrame* frame = create();
  frame->setInnerActionType(_innerActionType);
  frame->setSingleFrameIndex(_singleFrameIndex);
  if (_enterWithName) {
    frame->setEnterWithName(true);
    frame->setAnimationName(_animationName);
  } else {
    frame->setStartFrameIndex(_startFrameIndex);
    frame->setEndFrameIndex(_endFrameIndex);
  }
  frame->cloneProperty(this);
  return frame;
}

void InnerActionFrame::onEnter(Frame*, int) {
  if (!_node) return;
  // The nested layout's timeline runs on its root under the root's own tag.
  auto* inner = dynamic_cast<ActionTimeline*>(_node->getActionByTag(_node->getTag()));
  if (!inner) return;

  // Single-frame mode ignores the name and the start and end indices.
  if (_innerActionType == InnerActionType::SingleFrame) {
    inner->gotoFrameAndPause(_singleFrameIndex);
    return;
  }

  int start = _startFrameIndex;
  int end = _endFrameIndex;
  if (_enterWithName) {
    // The all-animation name plays the nested timeline from 0 to its duration; an unknown name
    // logs and falls back to the stored start and end indices.
    if (_animationName == AnimationAllName) {
      start = 0;
      end = inner->getDuration();
    } else if (inner->IsAnimationInfoExists(_animationName)) {
      const AnimationInfo info = inner->getAnimationInfo(_animationName);
      start = info.startIndex;
      end = info.endIndex;
    } else {
      CCLOG("Animation %s not exists!", _animationName.c_str());
    }
  }

  // The nested clip may not outlast the outer timeline.
  if (_timeline && _timeline->getActionTimeline()) {
    // The slack is the outer duration minus this frame's index minus the nested length. Example:
    // outer duration 60, frame at 50, nested 0 to 20 gives 60 - 50 - 20 = -10, so end becomes 10.
    const long long overshoot = static_cast<long long>(_timeline->getActionTimeline()->getDuration()) -
                                static_cast<int>(_frameIndex) - end + start;
    if (overshoot < 0) end = static_cast<int>(end + overshoot);
  }

  // Only LoopAction repeats the nested clip; NoLoopAction plays it once.
  inner->gotoFrameAndPlay(start, end, _innerActionType == InnerActionType::LoopAction);
}

// Colour

ColorFrame* ColorFrame::create() { return createFrame<ColorFrame>(); }

Frame* ColorFrame::clone() {
  ColorFrame* frame = create();
  frame->setColor(_color);
  frame->cloneProperty(this);
  return frame;
}

void ColorFrame::onEnter(Frame* nextFrame, int) {
  if (!_node) return;
  _node->setColor(_color);
  if (_tween) {
    const cocos2d::Color3B& to = next<ColorFrame>(nextFrame)._color;
    // The differences are kept as int so a fall stays negative: red 200 toward 100 stores -100.
    _betweenRed = to.r - _color.r;
    _betweenGreen = to.g - _color.g;
    _betweenBlue = to.b - _color.b;
  }
}

void ColorFrame::onApply(float percent) {
  if (_node && (_betweenRed != 0 || _betweenGreen != 0 || _betweenBlue != 0)) {
    // Example: red 250 with a difference of 10 under a back curve at a fraction of 1.2 gives 262,
    // which toByte holds at 255.
    _node->setColor(cocos2d::Color3B(toByte(_color.r + _betweenRed * percent),
                                     toByte(_color.g + _betweenGreen * percent),
                                     toByte(_color.b + _betweenBlue * percent)));
  }
}

// Alpha

AlphaFrame* AlphaFrame::create() { return createFrame<AlphaFrame>(); }

Frame* AlphaFrame::clone() {
  AlphaFrame* frame = create();
  frame->setAlpha(_alpha);
  frame->cloneProperty(this);
  return frame;
}

void AlphaFrame::onEnter(Frame* nextFrame, int) {
  if (!_node) return;
  _node->setOpacity(_alpha);
  // As with colour, the difference is an int, so alpha 255 toward 0 stores -255.
  if (_tween) _betweenAlpha = next<AlphaFrame>(nextFrame)._alpha - _alpha;
}

void AlphaFrame::onApply(float percent) {
  // Set on every step, changed or not, as the engine does.
  if (_node) _node->setOpacity(toByte(_alpha + _betweenAlpha * percent));
}

// Event

EventFrame* EventFrame::create() { return createFrame<EventFrame>(); }

Frame* EventFrame::clone() {
  EventFrame* frame = create();
  frame->setEvent(_event);
  frame->cloneProperty(this);
  return frame;
}

void EventFrame::setNode(Node* node) {
  Frame::setNode(node);
  // Timeline::addFrame must have run before this, or _timeline is null and the event never fires.
  _action = _timeline ? _timeline->getActionTimeline() : nullptr;
}

void EventFrame::onEnter(Frame*, int currentFrameIndex) {
  // An event whose timeline is bound to no node never fires.
  if (!_action) return;
  const int index = static_cast<int>(_frameIndex);
  // Events outside the action's start and end frames stay silent.
  if (index < _action->getStartFrame() || index > _action->getEndFrame()) return;
  // When the playhead is still before the first keyframe, Timeline enters it early with a smaller
  // index, and the event waits. When a step passes over the frame, Timeline passes its own index,
  // so it still fires.
  if (currentFrameIndex >= index) emitEvent();
}

// Z order

ZOrderFrame* ZOrderFrame::create() { return createFrame<ZOrderFrame>(); }

Frame* ZOrderFrame::clone() {
  ZOrderFrame* frame = create();
  frame->setZOrder(_zorder);
  frame->cloneProperty(this);
  return frame;
}

void ZOrderFrame::onEnter(Frame*, int) {
  if (_node) _node->setLocalZOrder(_zorder);
}

// Blend function

BlendFuncFrame* BlendFuncFrame::create() { return createFrame<BlendFuncFrame>(); }

Frame* BlendFuncFrame::clone() {
  BlendFuncFrame* frame = create();
  frame->setBlendFunc(_blendFunc);
  frame->cloneProperty(this);
  return frame;
}

void BlendFuncFrame::onEnter(Frame*, int) {
  // For a node that is not a sprite the cast gives null and the frame has no effect.
  if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(_node)) sprite->setBlendFunc(_blendFunc);
}

}  // namespace cocostudio::timeline
