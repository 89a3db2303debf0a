/*
 * Builds autoreleased custom-event listeners, wrapping the typed callback in the generic one the
 * dispatcher calls.
 */
#include "base/CCEventListenerCustom.h"

#include <new>

#include "base/CCEventCustom.h"

namespace cocos2d {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
  auto* listener = new (std::nothrow) EventListenerCustom();
  if (listener && listener->init(eventName, callback)) {
    listener->autorelease();
    return listener;
  }
  // If allocation failed the pointer is null and this delete does nothing; otherwise it frees a
  // listener whose init failed.
  delete listener;
  return nullptr;
}

bool EventListenerCustom::init(const ListenerID& listenerId,
                               const std::function<void(EventCustom*)>& callback) {
  _onCustomEvent = callback;
  // The wrapper captures this and reads _onCustomEvent on every call, so it depends on the
  // listener staying alive while registered.
  return EventListener::init(Type::CUSTOM, listenerId, [this](Event* event) {
    if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
  });
}

EventListenerCustom* EventListenerCustom::clone() {
  // The copy shares the name and callback, but it is a fresh listener: unregistered, paused and
  // with no node.
  return create(_listenerID, _onCustomEvent);
}

}  // namespace cocos2d
