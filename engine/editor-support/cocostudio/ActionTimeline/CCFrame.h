#pragma once

#include <string>
#include <vector>

#include "2d/CCTweenFunction.h"
#include "base/CCRef.h"
#include "base/ccTypes.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Sprite;
}  // namespace cocos2d

namespace cocostudio::timeline {

class ActionTimeline;
class Timeline;

/** One keyframe of a timeline. Entering it sets its value on the bound node; while its tween flag is
    set, the value moves toward the next keyframe's along the frame's easing curve. */
class Frame : public cocos2d::Ref {
 public:
  virtual Frame* clone() = 0;

  void setFrameIndex(unsigned int frameIndex) { _frameIndex = frameIndex; }
  unsigned int getFrameIndex() const { return _frameIndex; }

  void setTimeline(Timeline* timeline) { _timeline = timeline; }
  Timeline* getTimeline() const { return _timeline; }

  virtual void setNode(cocos2d::Node* node) { _node = node; }
  cocos2d::Node* getNode() const { return _node; }

  void setTween(bool tween) { _tween = tween; }
  bool isTween() const { return _tween; }

  void setTweenType(cocos2d::tweenfunc::TweenType tweenType) { _tweenType = tweenType; }
  cocos2d::tweenfunc::TweenType getTweenType() const { return _tweenType; }

  /** Curve parameters: x, y of each point for a custom curve, the period first for an elastic one. */
  void setEasingParams(const std::vector<float>& easingParams) { _easingParams = easingParams; }
  const std::vector<float>& getEasingParams() const { return _easingParams; }

  /** Whether stepping over this keyframe still enters it (event frames: no event is lost to a skip). */
  bool isEnterWhenPassed() const { return _enterWhenPassed; }

  virtual void onEnter(Frame* nextFrame, int currentFrameIndex) = 0;
  /** `percent` of the way to the next keyframe, before easing. */
  void apply(float percent);

 protected:
  Frame() = default;

  virtual void onApply(float /*percent*/) {}
  float tweenPercent(float percent) const;
  void emitEvent();
  void cloneProperty(Frame* frame);
  /** The next keyframe as this frame's own type; the timeline builds its keyframes all of one kind. */
  template <class T> static const T& next(Frame* frame) { return *static_cast<T*>(frame); }

  unsigned int _frameIndex = 0;
  bool _tween = true;
  bool _enterWhenPassed = false;
  cocos2d::tweenfunc::TweenType _tweenType = cocos2d::tweenfunc::Linear;
  std::vector<float> _easingParams;
  Timeline* _timeline = nullptr;
  cocos2d::Node* _node = nullptr;
};

class VisibleFrame : public Frame {
 public:
  static VisibleFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setVisible(bool visible) { _visible = visible; }
  bool isVisible() const { return _visible; }

 private:
  bool _visible = true;
};

/** Sprites only: a sprite frame of that name from the frame cache, else the image file. */
class TextureFrame : public Frame {
 public:
  static TextureFrame* create();
  Frame* clone() override;
  void setNode(cocos2d::Node* node) override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setTextureName(const std::string& textureName) { _textureName = textureName; }
  const std::string& getTextureName() const { return _textureName; }

 private:
  cocos2d::Sprite* _sprite = nullptr;
  std::string _textureName;
};

class RotationSkewFrame : public Frame {
 public:
  static RotationSkewFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setSkewX(float skewX) { _skewX = skewX; }
  float getSkewX() const { return _skewX; }
  void setSkewY(float skewY) { _skewY = skewY; }
  float getSkewY() const { return _skewY; }

 protected:
  void onApply(float percent) override;

 private:
  float _skewX = 0;
  float _skewY = 0;
  float _betweenSkewX = 0;
  float _betweenSkewY = 0;
};

class PositionFrame : public Frame {
 public:
  static PositionFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setPosition(const cocos2d::Vec2& position) { _position = position; }
  const cocos2d::Vec2& getPosition() const { return _position; }

 protected:
  void onApply(float percent) override;

 private:
  cocos2d::Vec2 _position;
  float _betweenX = 0;
  float _betweenY = 0;
};

class ScaleFrame : public Frame {
 public:
  static ScaleFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setScaleX(float scaleX) { _scaleX = scaleX; }
  float getScaleX() const { return _scaleX; }
  void setScaleY(float scaleY) { _scaleY = scaleY; }
  float getScaleY() const { return _scaleY; }

 protected:
  void onApply(float percent) override;

 private:
  float _scaleX = 1;
  float _scaleY = 1;
  float _betweenScaleX = 0;
  float _betweenScaleY = 0;
};

class AnchorPointFrame : public Frame {
 public:
  static AnchorPointFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setAnchorPoint(const cocos2d::Vec2& anchorPoint) { _anchorPoint = anchorPoint; }
  const cocos2d::Vec2& getAnchorPoint() const { return _anchorPoint; }

 protected:
  void onApply(float percent) override;

 private:
  cocos2d::Vec2 _anchorPoint;
  cocos2d::Vec2 _betweenAnchorPoint;
};

/** Steers the timeline of a nested layout (the action on the frame's node tagged with the node's tag). */
class InnerActionFrame : public Frame {
 public:
  enum class InnerActionType { LoopAction, NoLoopAction, SingleFrame };
  static const std::string AnimationAllName;  // "-- ALL --"

  static InnerActionFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setInnerActionType(InnerActionType type) { _innerActionType = type; }
  InnerActionType getInnerActionType() const { return _innerActionType; }
  void setEnterWithName(bool isEnterWithName) { _enterWithName = isEnterWithName; }
  void setStartFrameIndex(int frameIndex) { _startFrameIndex = frameIndex; }
  void setEndFrameIndex(int frameIndex) { _endFrameIndex = frameIndex; }
  void setAnimationName(const std::string& animationName) { _animationName = animationName; }
  const std::string& getAnimationName() const { return _animationName; }
  void setSingleFrameIndex(int frameIndex) { _singleFrameIndex = frameIndex; }
  int getSingleFrameIndex() const { return _singleFrameIndex; }

 private:
  InnerActionType _innerActionType = InnerActionType::LoopAction;
  int _startFrameIndex = 0;
  int _endFrameIndex = 0;
  int _singleFrameIndex = 0;
  std::string _animationName;
  bool _enterWithName = false;
};

/** Sets the node's RGB; the alpha of the stored colour plays no part. */
class ColorFrame : public Frame {
 public:
  static ColorFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setColor(const cocos2d::Color3B& color) { _color = color; }
  const cocos2d::Color3B& getColor() const { return _color; }

 protected:
  void onApply(float percent) override;

 private:
  cocos2d::Color3B _color{255, 255, 255};
  int _betweenRed = 0;
  int _betweenGreen = 0;
  int _betweenBlue = 0;
};

class AlphaFrame : public Frame {
 public:
  static AlphaFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setAlpha(GLubyte alpha) { _alpha = alpha; }
  GLubyte getAlpha() const { return _alpha; }

 protected:
  void onApply(float percent) override;

 private:
  GLubyte _alpha = 255;
  int _betweenAlpha = 0;
};

/** Fires the timeline's frame-event callback with its event string when the playhead reaches it. */
class EventFrame : public Frame {
 public:
  EventFrame() { _enterWhenPassed = true; }
  static EventFrame* create();
  Frame* clone() override;
  void setNode(cocos2d::Node* node) override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setEvent(const std::string& event) { _event = event; }
  const std::string& getEvent() const { return _event; }

 private:
  std::string _event;
  ActionTimeline* _action = nullptr;
};

class ZOrderFrame : public Frame {
 public:
  static ZOrderFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setZOrder(int zorder) { _zorder = zorder; }
  int getZOrder() const { return _zorder; }

 private:
  int _zorder = 0;
};

/** Sets the blend function of a sprite; other nodes ignore it. */
class BlendFuncFrame : public Frame {
 public:
  static BlendFuncFrame* create();
  Frame* clone() override;
  void onEnter(Frame* nextFrame, int currentFrameIndex) override;

  void setBlendFunc(const cocos2d::BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  const cocos2d::BlendFunc& getBlendFunc() const { return _blendFunc; }

 private:
  cocos2d::BlendFunc _blendFunc = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace cocostudio::timeline
