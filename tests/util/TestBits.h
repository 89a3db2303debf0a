#pragma once

#include <bit>
#include <cstdint>

namespace testutil {

// Float results are pinned to the bit; compare patterns, not values.
inline std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

}  // namespace testutil
