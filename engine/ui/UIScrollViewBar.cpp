/*
 * Sizes, places and fades one scroll bar of a scroll view. The view calls onScrolled after each
 * move of its inner container, which resizes the sprite body, moves the bar and shows it at full
 * strength. With auto-hide on, update() then fades the node to nothing, and the fade pauses
 * between onTouchBegan and onTouchEnded. _opacity keeps the full strength while the node's own
 * opacity carries the fade.
 */
#include "ui/UIScrollViewBar.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "2d/CCSprite.h"

namespace cocos2d::ui {

const Color3B ScrollViewBar::kDefaultColor(52, 65, 87);

ScrollViewBar* ScrollViewBar::create(ScrollView* parent, ScrollView::Direction direction) {
  auto* bar = new (std::nothrow) ScrollViewBar(parent, direction);
  if (bar && bar->init()) {
    bar->autorelease();
    return bar;
  }
  delete bar;
  return nullptr;
}

bool ScrollViewBar::init() {
  if (!ProtectedNode::init()) return false;
  _body = Sprite::create();
  if (!_body) return false;
  // Anchored at its bottom centre, so the bar's position is the lower end of the body and its
  // length grows upward.
  _body->setAnchorPoint(Vec2(0.5f, 0.0f));
  addProtectedChild(_body);
  // Cascading lets setColor and the fade on this node reach the body sprite.
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  setColor(kDefaultColor);
  updateLength(_length);
  if (_direction == ScrollView::Direction::HORIZONTAL) setRotation(90);
  // With auto-hide on, the bar starts hidden until the first scroll.
  if (_autoHideEnabled) ProtectedNode::setOpacity(0);
  return true;
}

void ScrollViewBar::setWidth(float width) {
  _width = width;
  updateLength(_length);
}

void ScrollViewBar::setOpacity(GLubyte opacity) {
  _opacity = opacity;
  // A hidden bar stays hidden and shows this strength at the next scroll.
  if (!_autoHideEnabled || _autoHideRemainingTime > 0) ProtectedNode::setOpacity(opacity);
}

void ScrollViewBar::setAutoHideEnabled(bool enabled) {
  _autoHideEnabled = enabled;
  ProtectedNode::setOpacity(_opacity);
}

void ScrollViewBar::updateLength(float length) {
  _length = length;
  _body->setTextureRect(Rect(0, 0, _width, std::max(0.0f, length)));
}

void ScrollViewBar::onEnter() {
  ProtectedNode::onEnter();
  scheduleUpdate();
}

void ScrollViewBar::update(float dt) {
  if (!_autoHideEnabled || _autoHideRemainingTime <= 0 || _touching) return;
  _autoHideRemainingTime -= dt;
  if (_autoHideRemainingTime <= _autoHideTime) {
    _autoHideRemainingTime = std::max(0.0f, _autoHideRemainingTime);
    // The share of the countdown left, e.g. 0.1 of 0.2 seconds gives 0.5, so an opacity of 102
    // becomes 51; an auto-hide time of zero hides the bar at once.
    const float share = _autoHideTime > 0 ? _autoHideRemainingTime / _autoHideTime : 0.0f;
    ProtectedNode::setOpacity(GLubyte(_opacity * share));
  }
}

void ScrollViewBar::onTouchBegan() {
  if (_autoHideEnabled) _touching = true;
}

void ScrollViewBar::onTouchEnded() {
  if (!_autoHideEnabled) return;
  _touching = false;
  // A release does not bring back a bar that is already hidden; only a scroll does.
  if (_autoHideRemainingTime <= 0) return;
  _autoHideRemainingTime = _autoHideTime;
}

// The length shrinks with the share of the content in view, and faster while the content is pulled out
// of bounds; the place follows the scroll offset between the two margins.
void ScrollViewBar::onScrolled(const Vec2& outOfBoundary) {
  if (_autoHideEnabled) {
    _autoHideRemainingTime = _autoHideTime;
    ProtectedNode::setOpacity(_opacity);
  }
  const Layout* inner = _parent->getInnerContainer();
  const bool vertical = _direction == ScrollView::Direction::VERTICAL;
  const float innerMeasure = vertical ? inner->getContentSize().height : inner->getContentSize().width;
  const float viewMeasure = vertical ? _parent->getContentSize().height : _parent->getContentSize().width;
  const float outOfBoundaryValue = vertical ? outOfBoundary.y : outOfBoundary.x;
  const float innerPosition = vertical ? -inner->getPositionY() : -inner->getPositionX();

  constexpr float kGettingShorterFactor = 20;
  // With view 400, container 1000 and margin 20, the length in bounds is 360 × 400/1000 = 144;
  // pulled 10 out it is 360 × 400/1200 = 120.
  float lengthDenominator = innerMeasure + std::fabs(outOfBoundaryValue) * kGettingShorterFactor;
  const float length =
      lengthDenominator > 0 ? std::fabs(viewMeasure - 2 * _marginForLength) * (viewMeasure / lengthDenominator) : 0;

  const float positionDenominator = innerMeasure - viewMeasure + std::fabs(outOfBoundaryValue);
  float ratio = 0;
  // Clamped to 0..1 so the bar stays on its track; with the container at y −300, 300/600 = 0.5
  // puts the lower end at (400 − 144 − 40) × 0.5 + 20 = 128. A container as large as the view
  // gives 0 and leaves the bar at the first margin.
  if (positionDenominator != 0) ratio = std::clamp(innerPosition / positionDenominator, 0.0f, 1.0f);
  const float along = (viewMeasure - length - 2 * _marginForLength) * ratio + _marginForLength;
  updateLength(length);
  setPosition(vertical ? Vec2(_parent->getContentSize().width - _marginFromBoundary, along)
                       : Vec2(along, _marginFromBoundary));
}

}  // namespace cocos2d::ui
