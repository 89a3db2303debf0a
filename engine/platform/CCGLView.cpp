/*
 * Keeps the frame and design sizes and derives from them the scale and viewport the director works
 * in. It also turns platform pointer ids into engine Touch objects. setDesignResolutionSize feeds
 * updateDesignResolutionSize, which sets _scaleX, _scaleY and _viewPortRect and passes the design
 * size to the director; toViewPoint relies on those values. Touches live in kMaxTouches slots,
 * with _touchSlots mapping each platform id to a slot. A begin fills a slot, a move updates it,
 * and an end or cancel empties it.
 */
#include "platform/CCGLView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventTouch.h"
#include "base/CCTouch.h"
#include "base/ccMacros.h"

namespace cocos2d {

// Until the application sets its own: RGB 565, no alpha, 16-bit depth, no stencil.
GLContextAttrs GLView::_glContextAttrs = {5, 6, 5, 0, 16, 0};

void GLView::setGLContextAttrs(GLContextAttrs& glContextAttrs) {
  _glContextAttrs = glContextAttrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
  return _glContextAttrs;
}

GLView::~GLView() {
  // Touches still down when the view dies are released here.
  for (Touch*& touch : _touches) CC_SAFE_RELEASE_NULL(touch);
}

void GLView::end() {}

void GLView::setFrameSize(float width, float height) {
  _screenSize = Size(width, height);
  // setFrameSize does not recompute scale or viewport; that waits for setDesignResolutionSize.
  if (_designResolutionSize.equals(Size::ZERO)) _designResolutionSize = _screenSize;
  updateIPhoneXFlag();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy) {
  CCASSERT(resolutionPolicy != ResolutionPolicy::UNKNOWN, "should set resolutionPolicy");
  // A zero size returns before anything changes, so the previous policy stays.
  if (width == 0.0f || height == 0.0f) return;
  _designResolutionSize.setSize(width, height);
  _resolutionPolicy = resolutionPolicy;
  updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
  // Until both sizes are positive nothing is computed, and the scales keep their previous values
  // (1 at start).
  if (_screenSize.width <= 0 || _screenSize.height <= 0 || _designResolutionSize.width <= 0 ||
      _designResolutionSize.height <= 0)
    return;

  _scaleX = _screenSize.width / _designResolutionSize.width;
  _scaleY = _screenSize.height / _designResolutionSize.height;
  switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER:
      // Frame 1920x1080 with design 960x640 gives scales of 2 and 1.6875. NO_BORDER takes 2, so
      // the viewport is 1920x1280 at y = -100.
      _scaleX = _scaleY = std::max(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::SHOW_ALL:
      // The same numbers with SHOW_ALL take 1.6875, giving a 1620x1080 viewport at x = 150.
      _scaleX = _scaleY = std::min(_scaleX, _scaleY);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      _scaleX = _scaleY;
      // With the same numbers, the scale is 1.6875 and the design width becomes ceil(1920 /
      // 1.6875) = 1138.
      _designResolutionSize.width = std::ceil(_screenSize.width / _scaleX);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      _scaleY = _scaleX;
      _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
      break;
    default:
      break;
  }

  float viewPortW = _designResolutionSize.width * _scaleX;
  float viewPortH = _designResolutionSize.height * _scaleY;
  // The viewport is centred, and its origin goes negative on an axis where the design area
  // overflows the frame.
  _viewPortRect.setRect((_screenSize.width - viewPortW) / 2, (_screenSize.height - viewPortH) / 2, viewPortW,
                        viewPortH);

  // The director gets the design size as changed by FIXED_HEIGHT or FIXED_WIDTH, not the size that
  // was passed in.
  Director::getInstance()->setWinSizeFromView(getDesignResolutionSize());
}

Size GLView::getVisibleSize() const {
  // For 1080 / 2 = 540, only 540 of the 640 design points are visible in height.
  if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
    return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
  return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
  if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
    return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2,
                (_designResolutionSize.height - _screenSize.height / _scaleY) / 2);
  return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const {
  return Rect(getVisibleOrigin(), getVisibleSize());
}

// ---- touches

Vec2 GLView::toViewPoint(float x, float y) const {
  // Removes the viewport offset, then the scale; the y axis is not flipped here.
  return Vec2((x - _viewPortRect.origin.x) / _scaleX, (y - _viewPortRect.origin.y) / _scaleY);
}

int GLView::takeUnusedSlot() {
  for (int slot = 0; slot < kMaxTouches; ++slot)
    if (_touches[slot] == nullptr) return slot;
  return -1;
}

void GLView::handleTouchesBegin(int num, std::intptr_t ids[], float xs[], float ys[]) {
  EventTouch touchEvent;
  std::vector<Touch*> touches;
  for (int i = 0; i < num; ++i) {
    // An id that is already down is skipped, so no duplicate began event is sent.
    if (_touchSlots.count(ids[i])) continue;  // already down
    int slot = takeUnusedSlot();
    // With all 15 slots taken the touch is dropped. Its id is never mapped, so its later moves and
    // ends are ignored too.
    if (slot == -1) {
      CCLOG("The touches is more than MAX_TOUCHES, unusedIndex = %d", slot);
      continue;
    }
    // The slot owns the new Touch's reference until an end or cancel releases it.
    Touch* touch = _touches[slot] = new Touch();
    Vec2 point = toViewPoint(xs[i], ys[i]);
    touch->setTouchInfo(slot, point.x, point.y);
    _touchSlots.emplace(ids[i], slot);
    touches.push_back(touch);
  }
  // No event is sent when every touch in the batch was skipped.
  if (touches.empty()) return;
  touchEvent.setTouches(touches);
  touchEvent.setEventCode(EventTouch::EventCode::BEGAN);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&touchEvent);
}

void GLView::handleTouchesMove(int num, std::intptr_t ids[], float xs[], float ys[]) {
  EventTouch touchEvent;
  std::vector<Touch*> touches;
  for (int i = 0; i < num; ++i) {
    auto found = _touchSlots.find(ids[i]);
    // Ids that never began, or were dropped, are ignored.
    if (found == _touchSlots.end()) continue;
    Touch* touch = _touches[found->second];
    Vec2 point = toViewPoint(xs[i], ys[i]);
    touch->setTouchInfo(found->second, point.x, point.y);
    touches.push_back(touch);
  }
  if (touches.empty()) return;
  touchEvent.setTouches(touches);
  touchEvent.setEventCode(EventTouch::EventCode::MOVED);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&touchEvent);
}

void GLView::handleTouchesOfEndOrCancel(bool cancelled, int num, std::intptr_t ids[], float xs[],
                                        float ys[]) {
  EventTouch touchEvent;
  std::vector<Touch*> touches;
  for (int i = 0; i < num; ++i) {
    auto found = _touchSlots.find(ids[i]);
    if (found == _touchSlots.end()) continue;
    int slot = found->second;
    Touch* touch = _touches[slot];
    Vec2 point = toViewPoint(xs[i], ys[i]);
    touch->setTouchInfo(slot, point.x, point.y);
    touches.push_back(touch);
    // The slot and its mapping are freed before dispatch. The Touch stays alive through dispatch
    // because the release comes afterwards.
    _touches[slot] = nullptr;
    _touchSlots.erase(found);
  }
  if (touches.empty()) return;
  touchEvent.setTouches(touches);
  touchEvent.setEventCode(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&touchEvent);
  // Ended touches die now; listeners that keep one must retain it.
  for (Touch* touch : touches) touch->release();
}

void GLView::handleTouchesEnd(int num, std::intptr_t ids[], float xs[], float ys[]) {
  handleTouchesOfEndOrCancel(false, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, std::intptr_t ids[], float xs[], float ys[]) {
  handleTouchesOfEndOrCancel(true, num, ids, xs, ys);
}

}  // namespace cocos2d
