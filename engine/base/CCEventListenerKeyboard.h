#pragma once

#include <functional>

#include "base/CCEventKeyboard.h"
#include "base/CCEventListener.h"

namespace cocos2d {

// Sees every key event: onKeyPressed for a key going down, onKeyReleased for one coming up.
class EventListenerKeyboard : public EventListener {
 public:
  static const std::string LISTENER_ID;

  static EventListenerKeyboard* create();

  // Needs at least one callback.
  bool checkAvailable() override;
  EventListenerKeyboard* clone() override;

  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

  EventListenerKeyboard() = default;
  bool init();
};

}  // namespace cocos2d
