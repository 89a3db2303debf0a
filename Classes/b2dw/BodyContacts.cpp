#include "b2dw/Body.h"

// Contact results: every report Box2D makes about this body during one step, merged by other body,
// kind and other-shape category, at most 24 records.

namespace b2dw {

void Body::onContact(const ContactResult& result, const b2Fixture* ownFixture) {
  if (info_.isUnnecessaryContactResult || contactResults_.isFull()) {
    return;
  }
  // Reports through shapes beyond index 31 are kept without a count or mask bit.
  int32_t own = shapeIndexOf(ownFixture);
  bool counted = ContactResult::isShapeIndex(own);
  bool overlap = result.contactType != ContactResult::kPostSolve;
  for (ContactResult& stored : contactResults_) {
    if (ContactResult::isSameKey(stored, result)) {
      if (!overlap) {
        stored.impulse = stored.impulse < result.impulse ? result.impulse : stored.impulse;
      } else if (counted) {
        ++stored.counts[own];
      }
      if (counted) {
        stored.contactMask |= 1u << own;
      }
      return;
    }
  }
  contactResults_.push(result);
  ContactResult& added = contactResults_.at(contactResults_.count() - 1);
  if (counted) {
    added.counts[own] = overlap ? 1 : 0;
    added.contactMask = 1u << own;
  }
}

float Body::getMaxContactImpulse(int32_t categoryMask) const {
  float best = 0.0f;
  for (const ContactResult& result : contactResults_) {
    if (result.contactType == ContactResult::kPostSolve && (result.contactCategory & categoryMask) != 0 &&
        result.impulse > best) {
      best = result.impulse;
    }
  }
  return best;
}

int32_t Body::getMaxContactImpulseResultIndex(int32_t categoryMask) const {
  float best = 0.0f;
  int32_t index = -1;
  for (int32_t i = 0; i < contactResults_.count(); ++i) {
    const ContactResult& result = contactResults_.at(i);
    if (result.contactType == ContactResult::kPostSolve && (result.contactCategory & categoryMask) != 0 &&
        result.impulse > best) {
      best = result.impulse;
      index = i;
    }
  }
  return index;
}

}  // namespace b2dw
