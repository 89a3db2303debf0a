#pragma once

#include <cstring>

#include "math/Mat4.h"

namespace cocos2d {

// Matrix work a whole column at a time (four floats in one vector register) for the per-frame paths.
// Each lane runs the same operations in the same order as the scalar code it replaces, so the results
// are the same bits; whole-column stores also let a following vector load take the value straight
// from the store.
namespace MathUtil {

using Column = float __attribute__((vector_size(16)));

inline Column loadColumn(const float* source) {
  Column column;
  std::memcpy(&column, source, sizeof column);
  return column;
}

inline void storeColumn(float* target, const Column& column) { std::memcpy(target, &column, sizeof column); }

inline void storeColumns(Mat4& m, const Column& c0, const Column& c1, const Column& c2, const Column& c3) {
  storeColumn(m.m, c0);
  storeColumn(m.m + 4, c1);
  storeColumn(m.m + 8, c2);
  storeColumn(m.m + 12, c3);
}

}  // namespace MathUtil
}  // namespace cocos2d
