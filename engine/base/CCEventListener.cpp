/*
 * Sets up a listener's callback, kind and ID, and leaves it unregistered, paused and enabled until
 * the dispatcher registers it.
 */
#include "base/CCEventListener.h"

namespace cocos2d {

bool EventListener::init(Type type, const ListenerID& listenerID,
                         const std::function<void(Event*)>& callback) {
  _onEvent = callback;
  _type = type;
  _listenerID = listenerID;
  _isRegistered = false;
  _paused = true;
  _isEnabled = true;
  return true;
}

}  // namespace cocos2d
