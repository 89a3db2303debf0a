#pragma once

#include <cstring>

#include "math/Vec2.h"

namespace bind {

// A "Cocos2d.Vec2" result, plain or const: the two floats copied into the caller's storage (the address
// that slot 0 holds), as the registrar's adapters copy every value-struct result.
inline void storeVec2Result(void* storage, const cocos2d::Vec2& value) {
  std::memcpy(storage, &value, sizeof value);
}
inline void storeConstVec2Result(void* storage, const cocos2d::Vec2& value) { storeVec2Result(storage, value); }

}  // namespace bind
