#pragma once

#include "zem/util/ClosedSingleton.h"

namespace zem::util {

// Empty base of the classes that may reach the closed singleton T.
template <typename T>
class ClosedSingletonAccessor {
protected:
  // The registered T, or null.
  static T* getSingleton() { return ClosedSingleton<T>::getInstance(); }
};

}  // namespace zem::util
