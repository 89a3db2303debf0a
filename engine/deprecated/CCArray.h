#pragma once

#include <sys/types.h>

#include <vector>

#include "base/CCRef.h"

namespace cocos2d {

// A reference-counted list of objects that retains what it holds.
class __Array : public Ref {
 public:
  __Array() = default;
  ~__Array() override;

  // Autoreleased.
  static __Array* create();
  static __Array* createWithCapacity(ssize_t capacity);

  ssize_t count() const { return static_cast<ssize_t>(_objects.size()); }
  // nullptr for an index out of range.
  Ref* getObjectAtIndex(ssize_t index) const;
  Ref* getLastObject() const { return _objects.empty() ? nullptr : _objects.back(); }
  bool containsObject(const Ref* object) const;

  // Retains the object; null is ignored.
  void addObject(Ref* object);
  void removeAllObjects();

  std::vector<Ref*>::const_iterator begin() const { return _objects.begin(); }
  std::vector<Ref*>::const_iterator end() const { return _objects.end(); }

 private:
  std::vector<Ref*> _objects;
};

}  // namespace cocos2d

// Visits each object of an array (which may be null) in order; __object__ is a Ref* declared before.
#define CCARRAY_FOREACH(__array__, __object__)                                                  \
  if (const cocos2d::__Array* cc_array_##__object__ = (__array__))                              \
    for (ssize_t cc_index_##__object__ = 0;                                                     \
         cc_index_##__object__ < cc_array_##__object__->count() &&                              \
         ((__object__) = cc_array_##__object__->getObjectAtIndex(cc_index_##__object__), true); \
         ++cc_index_##__object__)
