#include "talavm/VMCodeTranslator.h"

#include <algorithm>
#include <cstring>

#include "talavm/RecordAlloc.h"
#include "talavm/VMModule.h"
#include "talavm/VMOpHandlers.h"
#include "talavm/VMOpcode.h"
#include "talavm/VMRunner.h"

namespace talavm {

namespace {

std::uint32_t load32(const std::uint8_t* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The handler of one reached instruction, and the operands it takes from the translation. The
// instruction after it was verified too when it is one that control falls through to.
void translate(const VMModule& module, const VMOpHandlers& handlers, VMTranslatedOp* op, bool nextReached) {
  const std::uint32_t i = op->instruction;
  const std::uint8_t code = i & 0xFFu;
  const std::uint32_t b = (i >> 16) & 0xFFu;
  const std::uint32_t c = i >> 24;
  VMOpForm form = kFormAlone;
  if (handlers.forms[0][kFormRegisters][code] && b < 128 && c < 128) {
    form = kFormRegisters;
  } else if (handlers.forms[0][kFormConstant][code] && b < 128 && c >= 128) {
    form = kFormConstant;
    op->operand = static_cast<std::int32_t>(load32(module.constants + 4 * c - 512));
  }
  // A jump holds its distance in bytes of translated code.
  if (code == kOpJump || code == kOpJumpIf || code == kOpJumpIfNot)
    op->operand = static_cast<std::int32_t>(sizeof(VMTranslatedOp)) * static_cast<std::int16_t>(i >> 16);
  // A comparison whose flag the next instruction jumps on, as the compiler emits every condition,
  // takes the jump itself. The jump keeps its handler, so control that reaches it directly still
  // runs it alone.
  const std::uint32_t next = nextReached ? op[1].instruction : 0;
  const std::uint8_t nextCode = next & 0xFFu;
  const bool jumpsOnFlag =
      (nextCode == kOpJumpIf || nextCode == kOpJumpIfNot) && ((next ^ i) & 0xFF00u) == 0;
  op->handler = handlers.forms[jumpsOnFlag && handlers.forms[1][form][code] ? 1 : 0][form][code];
}

// Pairs that run as one step, found once every position has its handler: an increment whose
// register the following comparison-and-jump tests, and a multiplication whose result the following
// add takes. The second record keeps its handler, so control that reaches it directly runs it alone.
void fuse(const VMOpHandlers& handlers, VMTranslatedOp* op) {
  const std::uint32_t i = op->instruction;
  const std::uint8_t code = i & 0xFFu;
  const std::uint32_t a = (i >> 8) & 0xFFu;
  const std::uint32_t next = op[1].instruction;
  const std::uint8_t nextCode = next & 0xFFu;
  if (code == kOpIncInt && ((next >> 16) & 0xFFu) == a) {
    for (int form = kFormRegisters; form < kFormCount; ++form) {
      if (op[1].handler == handlers.forms[1][form][nextCode] && handlers.incrementCompareJump[form][nextCode]) {
        op->handler = handlers.incrementCompareJump[form][nextCode];
        return;
      }
    }
  }
  const int kind = code == kOpMulInt ? 0 : code == kOpMulFloat ? 1 : -1;
  const std::uint8_t add = kind == 0 ? kOpAddInt : kOpAddFloat;
  if (kind < 0 || nextCode != add || op[1].handler != handlers.forms[0][kFormRegisters][add]) return;
  for (int form = kFormRegisters; form < kFormCount; ++form) {
    if (op->handler != handlers.forms[0][form][code]) continue;
    const std::uint32_t b = (next >> 16) & 0xFFu, c = next >> 24;
    if (b != a && c != a) return;
    op[1].operand = static_cast<std::int32_t>(8 * (b == a ? c : b) + (b == a ? 1 : 0));
    op->handler = handlers.multiplyAdd[kind][form];
    return;
  }
}

}  // namespace

void translateModuleCode(VMModule* module, const std::vector<std::uint64_t>& reached) {
  if (module->image == nullptr) return;
  for (const VMTranslatedSpan& span : module->translated.spans) {
    if (span.ops) return;
  }
  const VMOpHandlers& handlers = VMRunner::opHandlers();
  for (std::uint32_t residue = 0; residue < 4; ++residue) {
    std::uint64_t first = UINT64_MAX, last = 0;
    for (const std::uint64_t at : reached) {
      if ((at & 3) != residue) continue;
      first = std::min(first, at);
      last = std::max(last, at);
    }
    if (first == UINT64_MAX) continue;
    VMTranslatedSpan& span = module->translated.spans[residue];
    const std::uint64_t count = (last - first) / 4 + 1;
    span.ops = allocateZeroed<VMTranslatedOp>(module->allocator, count);
    if (!span.ops) {
      module->translated.release(module->allocator);
      return;
    }
    span.origin = module->image + first;
    span.count = static_cast<std::uint32_t>(count);
    for (std::uint64_t n = 0; n < count; ++n) span.ops[n].handler = handlers.unverified;
    for (const std::uint64_t at : reached) {
      if ((at & 3) == residue) span.ops[(at - first) / 4].instruction = load32(module->image + at);
    }
    // The handler marks a position as reached; the instruction alone does not (it may be zero).
    for (const std::uint64_t at : reached) {
      if ((at & 3) == residue) span.ops[(at - first) / 4].handler = nullptr;
    }
    for (std::uint64_t n = 0; n < count; ++n) {
      VMTranslatedOp* op = &span.ops[n];
      if (op->handler == handlers.unverified) continue;
      const bool nextReached = n + 1 < count && span.ops[n + 1].handler != handlers.unverified;
      translate(*module, handlers, op, nextReached);
    }
    // Both kinds of pair begin with an instruction that control falls through from.
    for (std::uint64_t n = 0; n + 1 < count; ++n) {
      if (span.ops[n].handler != handlers.unverified && span.ops[n + 1].handler != handlers.unverified)
        fuse(handlers, &span.ops[n]);
    }
  }
}

}  // namespace talavm
