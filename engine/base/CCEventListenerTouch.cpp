/*
 * Implements the one-by-one and all-at-once touch listeners. Each init registers with the base
 * listener under its own type and fixed ID and passes no handler. Each create allocates without
 * throwing, runs init, hands the object to the autorelease pool, and deletes it when init fails;
 * delete on a null pointer does nothing. clone builds a fresh instance through create and copies
 * the configuration over.
 */
#include "base/CCEventListenerTouch.h"

#include <new>

#include "base/ccMacros.h"

namespace cocos2d {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__cc_touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__cc_touch_all_at_once";

bool EventListenerTouchOneByOne::init() {
  // No handler is passed, so the listener's behaviour lives entirely in the four public touch
  // callbacks.
  return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
  if (listener && listener->init()) {
    listener->autorelease();
    return listener;
  }
  delete listener;
  return nullptr;
}

bool EventListenerTouchOneByOne::checkAvailable() {
  // Only onTouchBegan is checked; moved, ended and cancelled may stay empty.
  if (onTouchBegan == nullptr) {
    CCLOG("Invalid EventListenerTouchOneByOne: onTouchBegan is required");
    return false;
  }
  return true;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
  EventListenerTouchOneByOne* listener = create();
  if (listener == nullptr) return nullptr;
  listener->onTouchBegan = onTouchBegan;
  listener->onTouchMoved = onTouchMoved;
  listener->onTouchEnded = onTouchEnded;
  listener->onTouchCancelled = onTouchCancelled;
  // _claimedTouches is not copied, so the clone starts with no claimed touches.
  listener->_needSwallow = _needSwallow;
  return listener;
}

bool EventListenerTouchAllAtOnce::init() {
  return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  auto* listener = new (std::nothrow) EventListenerTouchAllAtOnce();
  if (listener && listener->init()) {
    listener->autorelease();
    return listener;
  }
  delete listener;
  return nullptr;
}

bool EventListenerTouchAllAtOnce::checkAvailable() {
  // Any one of the four callbacks is enough to make the listener valid.
  if (onTouchesBegan == nullptr && onTouchesMoved == nullptr && onTouchesEnded == nullptr &&
      onTouchesCancelled == nullptr) {
    CCLOG("Invalid EventListenerTouchAllAtOnce: no callback");
    return false;
  }
  return true;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
  EventListenerTouchAllAtOnce* listener = create();
  if (listener == nullptr) return nullptr;
  listener->onTouchesBegan = onTouchesBegan;
  listener->onTouchesMoved = onTouchesMoved;
  listener->onTouchesEnded = onTouchesEnded;
  listener->onTouchesCancelled = onTouchesCancelled;
  return listener;
}

}  // namespace cocos2d
