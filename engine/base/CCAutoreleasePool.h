#pragma once

#include <string>
#include <vector>

#include "base/CCRef.h"

namespace cocos2d {

// A list of pending releases. Constructing one makes it the current pool; destroying it drains it.
class AutoreleasePool {
 public:
  AutoreleasePool();
  explicit AutoreleasePool(const std::string& name);
  ~AutoreleasePool();

  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  // Adding the same object twice releases it twice.
  void addObject(Ref* object);
  // Releases every object once. Objects autoreleased meanwhile wait for the next clear().
  void clear();
  bool contains(Ref* object) const;
  bool isClearing() const { return _isClearing; }
  const std::string& getName() const { return _name; }

 private:
  std::vector<Ref*> _managedObjectArray;
  std::string _name;
  bool _isClearing = false;
};

// The stack of pools; the top one receives autorelease().
class PoolManager {
 public:
  static PoolManager* getInstance();
  static void destroyInstance();

  AutoreleasePool* getCurrentPool() const { return _releasePoolStack.back(); }
  bool isObjectInPools(Ref* object) const;

 private:
  friend class AutoreleasePool;

  PoolManager() = default;
  ~PoolManager();

  void push(AutoreleasePool* pool) { _releasePoolStack.push_back(pool); }
  void pop() { _releasePoolStack.pop_back(); }

  std::vector<AutoreleasePool*> _releasePoolStack;
};

}  // namespace cocos2d
