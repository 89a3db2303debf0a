#pragma once

#include "zem/util/NonCopyable.h"

namespace zem::util {

template <typename T>
class ClosedSingletonAccessor;

// Base of a class T with one registered instance, reachable only through ClosedSingletonAccessor<T>.
// T derives publicly and calls registerInstance(this) as the last step of its constructor; a later
// instance replaces an earlier registration. This base's destructor unregisters, after T's members are
// gone (so the instance stays reachable while they are destroyed), and only when this object is the
// registered one: destroying an instance that was replaced leaves the newer registration alone.
template <typename T>
class ClosedSingleton : private NonCopyable {
public:
  static bool hasInstance() { return instance_ != nullptr; }

protected:
  ClosedSingleton() = default;
  ~ClosedSingleton() {
    if (registered_ == this) {
      instance_ = nullptr;
      registered_ = nullptr;
    }
  }

  static void registerInstance(T* instance) {
    instance_ = instance;
    registered_ = instance;
  }

private:
  friend class ClosedSingletonAccessor<T>;
  static T* getInstance() { return instance_; }

  inline static T* instance_ = nullptr;
  // The base subobject of instance_, compared in the destructor without casting a half-destroyed T.
  inline static const ClosedSingleton* registered_ = nullptr;
};

}  // namespace zem::util
