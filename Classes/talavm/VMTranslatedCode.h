#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"

namespace talavm {

// One instruction as the interpreter runs it once its code has been verified: the address of the
// handler chosen for it, the instruction itself, and an operand resolved when it was translated: a
// pool word, a jump's distance in bytes, or the other register of an add fused with a multiplication.
struct VMTranslatedOp {
  const void* handler;
  std::uint32_t instruction;
  std::int32_t operand;
};

// The translated instructions of a module image that lie at one byte offset modulo 4: ops[n] stands
// for the instruction at origin + 4n. Positions that no verified function reaches hold a guard.
struct VMTranslatedSpan {
  const std::uint8_t* origin = nullptr;
  std::uint32_t count = 0;
  VMTranslatedOp* ops = nullptr;
};

// A module's translated code, owned by the module and freed with it.
struct VMTranslatedCode {
  VMTranslatedSpan spans[4];

  // The span holding the instruction at `at` of the image starting at `image`, or null when that
  // code was not translated (and runs as it stands).
  const VMTranslatedSpan* spanOf(const std::uint8_t* image, const std::uint8_t* at) const {
    const VMTranslatedSpan& span = spans[static_cast<std::uintptr_t>(at - image) & 3];
    if (!span.ops || at < span.origin || static_cast<std::uint64_t>(at - span.origin) / 4 >= span.count)
      return nullptr;
    return &span;
  }
  void release(IAllocator* allocator) {
    for (VMTranslatedSpan& span : spans) {
      if (span.ops) allocator->free(span.ops);
      span = {};
    }
  }
};

}  // namespace talavm
