#pragma once

#include <cstddef>
#include <cstdint>

#include "zem/Vector2.h"

namespace b2dw {

class Body;

// One contact event as one body sees it, gathered over one step: the script value struct
// "B2dw.ContactResult". Reports about the same other body, kind and other-shape category merge into one.
struct ContactResult {
  static constexpr int32_t kPostSolve = 0;  // a solved collision, with impulse
  static constexpr int32_t kBegin = 1;      // a sensor overlap started
  static constexpr int32_t kEnd = 2;        // a sensor overlap ended
  static constexpr int32_t kShapeIndexes = 32;

  Body* body = nullptr;  // the other body; not owned
  int32_t contactType = kPostSolve;
  int32_t contactCategory = 0;  // category bits of the other body's shape
  zem::Vector2 point;           // world metres
  zem::Vector2 normal;          // towards the other body
  float impulse = 0.0f;         // post-solve: the largest normal impulse
  int32_t counts[kShapeIndexes] = {};  // begin and end: reports through each own shape index
  uint32_t contactMask = 0;     // bit i: own shape i took part
  bool isOtherSensor = false;

  static ContactResult make(Body* body, int32_t contactType, int32_t contactCategory, const zem::Vector2& point,
                            const zem::Vector2& normal, bool isOtherSensor, float impulse);
  static bool isSameKey(const ContactResult& a, const ContactResult& b) {
    return a.body == b.body && a.contactType == b.contactType && a.contactCategory == b.contactCategory;
  }

  // Script readers. Own shape indexes outside 0 to 31 answer 0 and false.
  Body* getBody() const { return body; }
  int32_t getContactType() const { return contactType; }
  int32_t getContactCategory() const { return contactCategory; }
  zem::Vector2 getPoint() const { return point; }
  zem::Vector2 getNormal() const { return normal; }
  float getImpulse() const { return impulse; }
  int32_t getCount(int32_t index) const { return isShapeIndex(index) ? counts[index] : 0; }
  bool isContact(int32_t index) const { return isShapeIndex(index) && ((contactMask >> index) & 1) != 0; }

  static bool isShapeIndex(int32_t index) { return index >= 0 && index < kShapeIndexes; }
};

inline ContactResult ContactResult::make(Body* body, int32_t contactType, int32_t contactCategory,
                                         const zem::Vector2& point, const zem::Vector2& normal, bool isOtherSensor,
                                         float impulse) {
  ContactResult result;
  result.body = body;
  result.contactType = contactType;
  result.contactCategory = contactCategory;
  result.point = point;
  result.normal = normal;
  result.impulse = impulse;
  result.isOtherSensor = isOtherSensor;
  return result;
}

static_assert(sizeof(ContactResult) == 176);
static_assert(offsetof(ContactResult, body) == 0);
static_assert(offsetof(ContactResult, contactType) == 8);
static_assert(offsetof(ContactResult, contactCategory) == 12);
static_assert(offsetof(ContactResult, point) == 16);
static_assert(offsetof(ContactResult, normal) == 24);
static_assert(offsetof(ContactResult, impulse) == 32);
static_assert(offsetof(ContactResult, counts) == 36);
static_assert(offsetof(ContactResult, contactMask) == 164);
static_assert(offsetof(ContactResult, isOtherSensor) == 168);

}  // namespace b2dw
