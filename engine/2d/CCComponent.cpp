#include "2d/CCComponent.h"

#include <new>

namespace cocos2d {

// Allocates without throwing; autoreleased on a successful init(), deleted and null otherwise.
Component* Component::create() {
  auto* component = new (std::nothrow) Component();
  if (component && component->init()) {
    component->autorelease();
    return component;
  }
  delete component;
  return nullptr;
}

}  // namespace cocos2d
