/*
 * Implements the keyboard listener. init registers one handler with the base listener that casts
 * each event to EventKeyboard and routes it to onKeyPressed or onKeyReleased by its pressed state.
 * create and clone return autoreleased instances, and checkAvailable rejects a listener with
 * neither callback set.
 */
#include "base/CCEventListenerKeyboard.h"

#include <new>

#include "base/ccMacros.h"

namespace cocos2d {

const std::string EventListenerKeyboard::LISTENER_ID = "__cc_keyboard";

bool EventListenerKeyboard::init() {
  // The lambda captures this and reads the callback members when an event arrives, not at init.
  // That is why clone only has to copy the two callbacks onto the fresh listener. A state with no
  // callback is skipped silently.
  return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
    auto* keyEvent = static_cast<EventKeyboard*>(event);
    if (keyEvent->isPressed()) {
      if (onKeyPressed) onKeyPressed(keyEvent->getKeyCode(), event);
    } else if (onKeyReleased) {
      onKeyReleased(keyEvent->getKeyCode(), event);
    }
  });
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* listener = new (std::nothrow) EventListenerKeyboard();
  if (listener && listener->init()) {
    listener->autorelease();
    return listener;
  }
  delete listener;
  return nullptr;
}

bool EventListenerKeyboard::checkAvailable() {
  if (onKeyPressed == nullptr && onKeyReleased == nullptr) {
    CCLOG("Invalid EventListenerKeyboard: no callback");
    return false;
  }
  return true;
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
  EventListenerKeyboard* listener = create();
  if (listener == nullptr) return nullptr;
  listener->onKeyPressed = onKeyPressed;
  listener->onKeyReleased = onKeyReleased;
  return listener;
}

}  // namespace cocos2d
