#pragma once

#include <functional>
#include <string>

#include "base/CCRef.h"

namespace cocos2d {

class Event;
class Node;

// Receives events of one kind from the EventDispatcher. A listener starts paused; scene-graph listeners
// follow their node (paused while it is not running), fixed-priority listeners are never paused.
class EventListener : public Ref {
 public:
  enum class Type {
    UNKNOWN,
    TOUCH_ONE_BY_ONE,
    TOUCH_ALL_AT_ONCE,
    KEYBOARD,
    MOUSE,
    ACCELERATION,
    FOCUS,
    GAME_CONTROLLER,
    CUSTOM
  };
  using ListenerID = std::string;

  ~EventListener() override = default;

  // Whether the listener has what it needs to be registered.
  virtual bool checkAvailable() = 0;
  // A new, autoreleased, unregistered copy.
  virtual EventListener* clone() = 0;

  // A disabled listener is skipped, like a paused one.
  void setEnabled(bool enabled) { _isEnabled = enabled; }
  bool isEnabled() const { return _isEnabled; }
  bool isPaused() const { return _paused; }
  bool isRegistered() const { return _isRegistered; }

 protected:
  EventListener() = default;
  bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

  void setPaused(bool paused) { _paused = paused; }
  void setRegistered(bool registered) { _isRegistered = registered; }
  Type getType() const { return _type; }
  const ListenerID& getListenerID() const { return _listenerID; }
  // 0 for a scene-graph listener.
  void setFixedPriority(int fixedPriority) { _fixedPriority = fixedPriority; }
  int getFixedPriority() const { return _fixedPriority; }
  void setAssociatedNode(Node* node) { _node = node; }
  Node* getAssociatedNode() const { return _node; }

  std::function<void(Event*)> _onEvent;
  Type _type = Type::UNKNOWN;
  ListenerID _listenerID;
  bool _isRegistered = false;
  int _fixedPriority = 0;
  Node* _node = nullptr;
  bool _paused = true;
  bool _isEnabled = true;

  friend class EventDispatcher;
};

}  // namespace cocos2d
