#pragma once

#include <cstddef>
#include <cstdint>

#include "zem/Vector2.h"

namespace b2dw {

class Body;

// One body inside the sensor overlaps of a watching body: the script value struct
// "B2dw.ContactBodyArrayInfo". Keyed by the other body and its shape's category.
struct ContactBodyArrayInfo {
  Body* body = nullptr;  // not owned
  int32_t shapeCategory = 0;
  zem::Vector2 position;  // where the other shape was when the overlap began
  int32_t count = 0;      // overlapping shape contacts still open

  Body* getBody() const { return body; }
  zem::Vector2 getPosition() const { return position; }
  int32_t getShapeCategory() const { return shapeCategory; }
};

static_assert(sizeof(ContactBodyArrayInfo) == 24);
static_assert(offsetof(ContactBodyArrayInfo, body) == 0);
static_assert(offsetof(ContactBodyArrayInfo, shapeCategory) == 8);
static_assert(offsetof(ContactBodyArrayInfo, position) == 12);
static_assert(offsetof(ContactBodyArrayInfo, count) == 20);

}  // namespace b2dw
