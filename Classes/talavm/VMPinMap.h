#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "talavm/VMStdAllocator.h"

namespace talavm {

// Objects that native code keeps outside the VM, each with its pin count, in ascending address
// order. Every pin needs its own unpin; the entry goes at count 0.
class VMPinMap {
public:
  explicit VMPinMap(IAllocator* allocator) : pins_(std::less<void*>(), Allocator(allocator)) {}

  void pin(void* object) { ++pins_[object]; }
  // Unpinning an object that holds no pin does nothing.
  void unpin(void* object) {
    auto it = pins_.find(object);
    if (it != pins_.end() && --it->second == 0) pins_.erase(it);
  }
  // Drops every pin of an object, for a block that is freed.
  void erase(void* object) { pins_.erase(object); }
  std::uint32_t count(void* object) const {
    auto it = pins_.find(object);
    return it == pins_.end() ? 0 : it->second;
  }

  template <class Visit>
  void forEach(Visit visit) const {
    for (const auto& entry : pins_) visit(entry.first);
  }

private:
  using Allocator = VMStdAllocator<std::pair<void* const, std::uint32_t>>;
  std::map<void*, std::uint32_t, std::less<void*>, Allocator> pins_;
};

}  // namespace talavm
