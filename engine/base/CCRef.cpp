/*
 * Implements the intrusive count. retain and release assert that the count is positive, release
 * deletes the object when the count reaches 0, and autorelease hands the object to the current
 * pool.
 */
#include "base/CCRef.h"

#include "base/CCAutoreleasePool.h"
#include "base/ccMacros.h"

namespace cocos2d {

Ref::Ref() : _referenceCount(1) {}

Ref::~Ref() = default;

void Ref::retain() {
  CCASSERT(_referenceCount > 0, "reference count should be greater than 0");
  ++_referenceCount;
}

void Ref::release() {
  CCASSERT(_referenceCount > 0, "reference count should be greater than 0");
  if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  PoolManager::getInstance()->getCurrentPool()->addObject(this);
  return this;
}

}  // namespace cocos2d
