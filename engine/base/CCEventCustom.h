#pragma once

#include <string>

#include "base/CCEvent.h"

namespace cocos2d {

// A named event with optional user data, for listeners registered under that name.
class EventCustom : public Event {
 public:
  explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

  void setUserData(void* data) { _userData = data; }
  void* getUserData() const { return _userData; }
  const std::string& getEventName() const { return _eventName; }

 private:
  void* _userData = nullptr;
  std::string _eventName;
};

}  // namespace cocos2d
