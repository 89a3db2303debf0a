#pragma once

namespace zem::util {

// Base of classes that must not be copied or assigned. No data, no virtual functions.
class NonCopyable {
protected:
  NonCopyable() = default;
  ~NonCopyable() = default;

public:
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;
};

}  // namespace zem::util
