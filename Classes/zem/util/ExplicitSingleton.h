#pragma once

#include "zem/util/NonCopyable.h"

namespace zem::util {

// Base of a class T with one registered instance that T manages itself: T's constructor registers
// `this` where it chooses, and T's destructor unregisters it in its body, so the instance is already
// unreachable while T's members are destroyed. This base's destructor leaves the pointer alone.
template <typename T>
class ExplicitSingleton : private NonCopyable {
public:
  static T* getInstance() { return instance_; }
  static bool hasInstance() { return instance_ != nullptr; }

protected:
  static void registerInstance(T* instance) { instance_ = instance; }
  static void unregisterInstance() { instance_ = nullptr; }

private:
  inline static T* instance_ = nullptr;
};

}  // namespace zem::util
