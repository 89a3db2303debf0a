#pragma once

#include "base/CCRef.h"

namespace cocos2d {

class Node;

// Something the EventDispatcher delivers to listeners.
class Event : public Ref {
 public:
  enum class Type { TOUCH, KEYBOARD, ACCELERATION, MOUSE, FOCUS, GAME_CONTROLLER, CUSTOM };

  explicit Event(Type type) : _type(type) {}

  Type getType() const { return _type; }
  // Listeners after the current one are skipped.
  void stopPropagation() { _isStopped = true; }
  bool isStopped() const { return _isStopped; }
  // The node of the listener being called (null for fixed-priority listeners).
  Node* getCurrentTarget() { return _currentTarget; }
  void setCurrentTarget(Node* target) { _currentTarget = target; }

 protected:
  Type _type;
  bool _isStopped = false;
  Node* _currentTarget = nullptr;
};

}  // namespace cocos2d
