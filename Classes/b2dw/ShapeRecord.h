#pragma once

#include <box2d/box2d.h>

#include <cstdint>

namespace b2dw {

// What a body keeps about one of its shapes, packed into the fixture's user data: the record then
// always belongs to its shape, however many shapes the body has and in whatever order they came.
struct ShapeRecord {
  std::uint16_t category = 0;          // the category the shape was made with, given back on re-enable
  std::uint16_t restoreMask = 0xFFFF;  // the shape's mask when the body's newest shape was added
  bool enabled = true;                 // the shape's contact switch
  bool isTwin = false;                 // the hidden reversed twin of a chain loop

  static ShapeRecord of(const b2Fixture* fixture) {
    std::uintptr_t bits = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    ShapeRecord record;
    record.category = static_cast<std::uint16_t>(bits);
    record.restoreMask = static_cast<std::uint16_t>(bits >> 16);
    record.enabled = ((bits >> 32) & 1) != 0;
    record.isTwin = ((bits >> 33) & 1) != 0;
    return record;
  }

  void storeIn(b2Fixture* fixture) const {
    fixture->GetUserData().pointer = std::uintptr_t{category} | std::uintptr_t{restoreMask} << 16 |
                                     std::uintptr_t{enabled} << 32 | std::uintptr_t{isTwin} << 33;
  }
};

// The hidden twin of a chain loop: it is made just before its loop, so it follows it in the fixture list.
inline b2Fixture* twinOf(b2Fixture* fixture) {
  b2Fixture* next = fixture->GetNext();
  return next != nullptr && ShapeRecord::of(next).isTwin ? next : nullptr;
}

static_assert(sizeof(std::uintptr_t) >= 8, "shape records need 34 bits of fixture user data");

}  // namespace b2dw
