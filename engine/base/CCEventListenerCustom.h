/*
 * Declares a listener that holds a single callback taking an EventCustom. create takes an event
 * name and that callback, and checkAvailable treats the listener as usable only while the callback
 * is non-empty.
 */
#pragma once

#include <functional>
#include <string>

#include "base/CCEventListener.h"

namespace cocos2d {

class EventCustom;

// Receives the custom events dispatched under its name.
class EventListenerCustom : public EventListener {
 public:
  static EventListenerCustom* create(const std::string& eventName,
                                     const std::function<void(EventCustom*)>& callback);

  bool checkAvailable() override { return _onCustomEvent != nullptr; }
  EventListenerCustom* clone() override;

  EventListenerCustom() = default;
  bool init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback);

 private:
  // An empty function here makes checkAvailable return false.
  std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace cocos2d
