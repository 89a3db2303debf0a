/*
 * Keeps Ref pointers in a vector that holds one retain per addition. A duplicate is stored and
 * retained again. removeAllObjects, which the destructor also calls, releases each stored pointer
 * once.
 */
#include "deprecated/CCArray.h"

#include <algorithm>

namespace cocos2d {

__Array::~__Array() {
  removeAllObjects();
}

__Array* __Array::create() {
  auto* array = new __Array();
  array->autorelease();
  return array;
}

__Array* __Array::createWithCapacity(ssize_t capacity) {
  __Array* array = create();
  if (capacity > 0) array->_objects.reserve(static_cast<size_t>(capacity));
  return array;
}

Ref* __Array::getObjectAtIndex(ssize_t index) const {
  return index >= 0 && index < count() ? _objects[static_cast<size_t>(index)] : nullptr;
}

bool __Array::containsObject(const Ref* object) const {
  return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void __Array::addObject(Ref* object) {
  if (object == nullptr) return;
  object->retain();
  _objects.push_back(object);
}

void __Array::removeAllObjects() {
  std::vector<Ref*> objects;
  // Swapping first leaves the array empty before any release runs, so code reached from a release
  // sees no soon-freed object.
  objects.swap(_objects);
  for (Ref* object : objects) object->release();
}

}  // namespace cocos2d
