#pragma once

#include <type_traits>

namespace zem {

// The plain record of two floats that the vector operators return; it converts back to a Vector2.
struct Vector2Pod {
  float x;
  float y;
};

static_assert(sizeof(Vector2Pod) == 8 && std::is_trivial_v<Vector2Pod>);

}  // namespace zem
