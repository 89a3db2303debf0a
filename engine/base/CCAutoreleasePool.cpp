/*
 * Keeps a stack of autorelease pools: each pool pushes itself on construction and, when destroyed,
 * drains and pops the top entry, so pools must be destroyed newest first. The manager is made on
 * first use with a default pool.
 */
#include "base/CCAutoreleasePool.h"

#include <algorithm>

namespace cocos2d {

AutoreleasePool::AutoreleasePool() : AutoreleasePool(std::string()) {}

AutoreleasePool::AutoreleasePool(const std::string& name) : _name(name) {
  _managedObjectArray.reserve(150);
  PoolManager::getInstance()->push(this);
}

AutoreleasePool::~AutoreleasePool() {
  clear();
  PoolManager::getInstance()->pop();
}

void AutoreleasePool::addObject(Ref* object) {
  _managedObjectArray.push_back(object);
}

// Swapping first sends objects autoreleased during the releases into the emptied array, not the
// one being walked.
void AutoreleasePool::clear() {
  _isClearing = true;
  std::vector<Ref*> releasings;
  releasings.swap(_managedObjectArray);
  for (Ref* object : releasings) object->release();
  _isClearing = false;
}

bool AutoreleasePool::contains(Ref* object) const {
  return std::find(_managedObjectArray.begin(), _managedObjectArray.end(), object) !=
         _managedObjectArray.end();
}

namespace {
PoolManager* s_poolManager = nullptr;
}

PoolManager* PoolManager::getInstance() {
  if (s_poolManager == nullptr) {
    // Stored before the default pool is built, so that pool's own getInstance call finds it
    // instead of recursing.
    s_poolManager = new PoolManager();
    // The default pool registers itself on the stack.
    new AutoreleasePool("cocos2d autorelease pool");
  }
  return s_poolManager;
}

void PoolManager::destroyInstance() {
  delete s_poolManager;
  s_poolManager = nullptr;
}

PoolManager::~PoolManager() {
  // Each pool drains and pops itself.
  while (!_releasePoolStack.empty()) delete _releasePoolStack.back();
}

bool PoolManager::isObjectInPools(Ref* object) const {
  return std::any_of(_releasePoolStack.begin(), _releasePoolStack.end(),
                     [object](const AutoreleasePool* pool) { return pool->contains(object); });
}

}  // namespace cocos2d
