// The instruction loop of a runner. Every instruction is 4 bytes: op, A, B, C; B and C together are
// Bx (u16) or sBx (s16). Registers are 8-byte little-endian slots of the live frame; 32-bit results
// change only the low half of their register and bool results only its lowest byte.
//
// The loop keeps pc, the register base, the constant pool and the import slots in locals and
// dispatches through a table of label addresses. The live frame's pc is written back only where
// something else may look at it: before calls, and when the loop ends.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "talavm/CString.h"
#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMOpHandlers.h"
#include "talavm/VMOpcode.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTranslatedCode.h"

static_assert(std::endian::native == std::endian::little, "registers are read and written in place");

namespace talavm {

namespace {

std::uint64_t load64(const void* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
std::uint32_t load32(const void* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
std::int32_t loadInt(const void* at) { return static_cast<std::int32_t>(load32(at)); }
float loadFloat(const void* at) {
  float value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
// A register value copied whole (a move, a store to a variable), read as two 32-bit halves: a 32-bit
// result just written to the low half then reaches the read at once, where one 8-byte read would wait
// for that write and the older one above it to land.
std::uint64_t loadRegister(const void* at) {
  const auto* bytes = static_cast<const std::uint8_t*>(at);
  return std::uint64_t{load32(bytes)} | (std::uint64_t{load32(bytes + 4)} << 32);
}
void store64(void* at, std::uint64_t value) {
  std::memcpy(at, &value, sizeof value);
}
void store32(void* at, std::uint32_t value) {
  std::memcpy(at, &value, sizeof value);
}
void storeFloat(void* at, float value) {
  std::memcpy(at, &value, sizeof value);
}
// A bool result: the lowest byte only.
void storeFlag(void* at, bool value) {
  *static_cast<std::uint8_t*>(at) = value ? 1 : 0;
}

void* address(std::uint64_t bits) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bits));
}
std::uint8_t* bytesAt(std::uint64_t bits) {
  return static_cast<std::uint8_t*>(address(bits));
}

std::int32_t signedDivide(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));  // min / -1 wraps to min
  return a / b;
}
std::int32_t signedRemainder(std::int32_t a, std::int32_t b) {
  if (b == 0) return a;
  if (b == -1) return 0;
  return a % b;
}

// Truncation toward zero that saturates at the target's range; NaN gives 0.
std::int32_t floatToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}
std::uint32_t floatToUint(float value) {
  if (std::isnan(value) || value <= 0.0f) return 0;
  if (value >= 4294967296.0f) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(value);
}

// A count read from a register; the compiler never emits negative ones, so they count as none.
std::uint64_t count(std::int32_t n) {
  return n > 0 ? static_cast<std::uint64_t>(n) : 0;
}

// The linker leaves -1 in a type slot whose size it could not find; such a size is never used.
[[gnu::cold]] void reportFailedSize(const VMImportSlot& slot, const VMMessageContext& msgctx) {
  const auto* type = static_cast<const VMObjectType*>(address(slot.first));
  reportError(kMessageError, formatMessage("VMCore::sizeOf(\"%s\") failed.", type ? type->name : "?").c_str(),
              msgctx);
}

// The function that a virtual call reaches: the object's function array holds one group per entry of
// its base array, each as long as that base's own function array. Null, after a report, when there
// is no such function.
[[gnu::cold]] void reportVirtualCall(const char* format, const VMObjectType* type, std::uint32_t selector,
                                     const VMObjectType* base, const VMMessageContext& msgctx) {
  reportError(kMessageError, formatMessage(format, type ? type->name : "null", selector, base->name).c_str(),
              msgctx);
}
VMFunction* virtualTarget(const void* object, const VMObjectType* base, std::uint32_t selector,
                          const VMMessageContext& msgctx) {
  if (!object) {
    reportVirtualCall("Virtual call on %s object: function %u of '%s'", nullptr, selector, base, msgctx);
    return nullptr;
  }
  const VMObjectType* type = VMObjectHeader::of(const_cast<void*>(object))->objectType();
  std::uint32_t offset = 0;
  std::uint32_t i = 0;
  if (type) {
    for (; i < type->baseCount && type->bases[i]->hash != base->hash; ++i)
      offset += type->bases[i]->functionCount;
  }
  if (!type || i == type->baseCount || offset + selector >= type->functionCount) {
    reportVirtualCall("Virtual call: '%s' has no function %u of '%s'", type, selector, base, msgctx);
    return nullptr;
  }
  return type->functions[offset + selector];
}

}  // namespace

namespace {

// The operand a translation resolved; code run as it stands has none (the forms that read it are
// never reached there).
std::int32_t operandOf(const VMTranslatedOp* op) { return op->operand; }
std::int32_t operandOf(const std::uint8_t*) { return 0; }
std::uint32_t instructionOf(const VMTranslatedOp* op) { return op->instruction; }
std::uint32_t instructionOf(const std::uint8_t* at) { return load32(at); }

template <class T>
T fromOperand(std::int32_t operand) {
  return std::bit_cast<T>(operand);
}

}  // namespace

void VMRunner::interpretFromPlainCode() {
  bool translated = false;
  while (translated ? interpretCode<true>(this, nullptr) : interpretCode<false>(this, nullptr))
    translated = !translated;
}

const VMOpHandlers& VMRunner::opHandlers() {
  static const VMOpHandlers table = [] {
    VMOpHandlers handlers{};
    interpretCode<true>(nullptr, &handlers);
    return handlers;
  }();
  return table;
}

template <bool kTranslated>
bool VMRunner::interpretCode(VMRunner* runner, VMOpHandlers* table) {
#define TALA_SKIP4 &&opSkip, &&opSkip, &&opSkip, &&opSkip
#define TALA_SKIP16 TALA_SKIP4, TALA_SKIP4, TALA_SKIP4, TALA_SKIP4
  // clang-format off
  static void* const kOps[256] = {
      /*   0 */ &&opSkip, &&opLoadNull, &&opLoadTrue, &&opLoadConst, &&opLoadConstAddress,
      /*   5 */ &&opMove, &&opMovePair, &&opSkip, &&opGetVariable, &&opLoad32,
      /*  10 */ &&opLoad32Member, &&opLoad64, &&opLoad64Member, &&opSizeOf, &&opLoadFunction,
      /*  15 */ &&opLoadType, &&opLoad64, &&opStore32, &&opStore32Member, &&opStore64,
      /*  20 */ &&opStore64Member, &&opSetVariable, &&opAddInt, &&opSubInt, &&opMulInt,
      /*  25 */ &&opDivInt, &&opModInt, &&opMulInt, &&opDivUint, &&opModUint,
      /*  30 */ &&opIncInt, &&opDecInt, &&opNegInt, &&opAddFloat, &&opSubFloat,
      /*  35 */ &&opMulFloat, &&opDivFloat, &&opIncFloat, &&opDecFloat, &&opNegFloat,
      /*  40 */ &&opLtInt, &&opLeInt, &&opLtUint, &&opLeUint, &&opEqInt,
      /*  45 */ &&opNeInt, &&opLtFloat, &&opLeFloat, &&opEqFloat, &&opNeFloat,
      /*  50 */ &&opLtZero, &&opLeZero, &&opEqBool, &&opNeBool, &&opEqRef,
      /*  55 */ &&opNeRef, &&opEqString, &&opNeString, &&opEqWString, &&opNeWString,
      /*  60 */ &&opSkip, &&opAnd, &&opOr, &&opXor, &&opBitNot,
      /*  65 */ &&opNotBool, &&opShiftLeft, &&opShiftRight, &&opJump, &&opJumpIf,
      /*  70 */ &&opJumpIfNot, &&opSkip, &&opReturn, &&opCall, &&opCallNative,
      /*  75 */ &&opCallNative, &&opCallNative, &&opCallVirtual, &&opCallEntry, &&opWait,
      /*  80 */ &&opCopyBytes, &&opCopySized, &&opZeroSized, &&opAllocUpper, &&opAllocUpperZeroed,
      /*  85 */ &&opReleaseUpper, &&opAddOffset, &&opMemberAddress, &&opAllocWords, &&opIndexWords,
      /*  90 */ &&opReleaseWords, &&opCopyWords, &&opAllocElements, &&opIndexElements, &&opReleaseElements,
      /*  95 */ &&opFloatToInt, &&opIntToUint, &&opIntToUint, &&opFloatToUint, &&opIntToFloat,
      /* 100 */ &&opUintToFloat, &&opIs, &&opSkip, &&opNew, &&opSetHeaderFlags,
      /* 105 */ &&opDelete, &&opTypeName, &&opEnumName,
      /* 108 to 255 */
      TALA_SKIP16, TALA_SKIP16, TALA_SKIP16, TALA_SKIP16, TALA_SKIP16, TALA_SKIP16, TALA_SKIP16,
      TALA_SKIP16, TALA_SKIP16, TALA_SKIP4};
  // clang-format on
#undef TALA_SKIP16
#undef TALA_SKIP4
  static_assert(sizeof kOps / sizeof kOps[0] == 256);

  // Both loops take the addresses, so that neither leaves the translated forms unused. Label
  // addresses are static; GCC takes them for addresses of locals.
#pragma GCC diagnostic push
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
  {
    if (table) {
      for (int op = 0; op < 256; ++op) table->forms[0][kFormAlone][op] = kOps[op];
#define TALA_FORMS(code, name)                                        \
  table->forms[0][kFormRegisters][code] = &&name##Registers;         \
  table->forms[0][kFormConstant][code] = &&name##Constant
#define TALA_JUMP_FORMS(code, name)                                   \
  table->forms[1][kFormAlone][code] = &&name##Jump;                  \
  table->forms[1][kFormRegisters][code] = &&name##RegistersJump;     \
  table->forms[1][kFormConstant][code] = &&name##ConstantJump
      TALA_FORMS(kOpAddInt, opAddInt);
      TALA_FORMS(kOpSubInt, opSubInt);
      TALA_FORMS(kOpMulInt, opMulInt);
      TALA_FORMS(kOpMulUint, opMulInt);
      TALA_FORMS(kOpAnd, opAnd);
      TALA_FORMS(kOpOr, opOr);
      TALA_FORMS(kOpXor, opXor);
      TALA_FORMS(kOpShiftLeft, opShiftLeft);
      TALA_FORMS(kOpShiftRight, opShiftRight);
      TALA_FORMS(kOpAddFloat, opAddFloat);
      TALA_FORMS(kOpSubFloat, opSubFloat);
      TALA_FORMS(kOpMulFloat, opMulFloat);
      TALA_FORMS(kOpDivFloat, opDivFloat);
      TALA_FORMS(kOpLtInt, opLtInt);
      TALA_FORMS(kOpLeInt, opLeInt);
      TALA_FORMS(kOpLtUint, opLtUint);
      TALA_FORMS(kOpLeUint, opLeUint);
      TALA_FORMS(kOpEqInt, opEqInt);
      TALA_FORMS(kOpNeInt, opNeInt);
      TALA_FORMS(kOpLtFloat, opLtFloat);
      TALA_FORMS(kOpLeFloat, opLeFloat);
      TALA_FORMS(kOpEqFloat, opEqFloat);
      TALA_FORMS(kOpNeFloat, opNeFloat);
      TALA_JUMP_FORMS(kOpLtInt, opLtInt);
      TALA_JUMP_FORMS(kOpLeInt, opLeInt);
      TALA_JUMP_FORMS(kOpLtUint, opLtUint);
      TALA_JUMP_FORMS(kOpLeUint, opLeUint);
      TALA_JUMP_FORMS(kOpEqInt, opEqInt);
      TALA_JUMP_FORMS(kOpNeInt, opNeInt);
      TALA_JUMP_FORMS(kOpLtFloat, opLtFloat);
      TALA_JUMP_FORMS(kOpLeFloat, opLeFloat);
      TALA_JUMP_FORMS(kOpEqFloat, opEqFloat);
      TALA_JUMP_FORMS(kOpNeFloat, opNeFloat);
      table->forms[1][kFormAlone][kOpLtZero] = &&opLtZeroJump;
      table->forms[1][kFormAlone][kOpLeZero] = &&opLeZeroJump;
      table->forms[1][kFormAlone][kOpEqBool] = &&opEqBoolJump;
      table->forms[1][kFormAlone][kOpNeBool] = &&opNeBoolJump;
      table->forms[1][kFormAlone][kOpEqRef] = &&opEqRefJump;
      table->forms[1][kFormAlone][kOpNeRef] = &&opNeRefJump;
#define TALA_INCREMENT_FORMS(code, name)                                                     \
  table->incrementCompareJump[kFormRegisters][code] = &&name##IncrementRegistersJump;       \
  table->incrementCompareJump[kFormConstant][code] = &&name##IncrementConstantJump
      TALA_INCREMENT_FORMS(kOpLtInt, opLtInt);
      TALA_INCREMENT_FORMS(kOpLeInt, opLeInt);
      TALA_INCREMENT_FORMS(kOpLtUint, opLtUint);
      TALA_INCREMENT_FORMS(kOpLeUint, opLeUint);
      TALA_INCREMENT_FORMS(kOpNeInt, opNeInt);
#undef TALA_INCREMENT_FORMS
      table->multiplyAdd[0][kFormRegisters] = &&opMulIntAddRegisters;
      table->multiplyAdd[0][kFormConstant] = &&opMulIntAddConstant;
      table->multiplyAdd[1][kFormRegisters] = &&opMulFloatAddRegisters;
      table->multiplyAdd[1][kFormConstant] = &&opMulFloatAddConstant;
      table->unverified = &&opUnverified;
#undef TALA_JUMP_FORMS
#undef TALA_FORMS
      return false;
    }
  }
#pragma GCC diagnostic pop
  VMRunner& self = *runner;
  // What the natives called from this stretch receive.
  VMCallContext nativeContext(runner);

  using Pc = std::conditional_t<kTranslated, const VMTranslatedOp*, const std::uint8_t*>;
  constexpr std::ptrdiff_t kStep = kTranslated ? 1 : 4;  // pc's step per instruction
  Pc pc;
  const std::uint8_t* origin = nullptr;  // translated: the image byte of ops[0]
  const VMTranslatedOp* ops = nullptr;   // translated: the live frame's span
  std::uint64_t spanCount = 0;           // translated: the span's records
  const VMModule* spanModule = nullptr;  // translated: the module the span belongs to
  std::uint8_t* r;                       // register 0 of the live frame
  const std::uint8_t* k = nullptr;       // the live frame's constant pool
  const VMImportSlot* slot = nullptr;    // the live frame's import slots
  std::uint32_t i;                       // the instruction being executed

#define ARG_A ((i >> 8) & 0xFFu)
#define ARG_B ((i >> 16) & 0xFFu)
#define ARG_C (i >> 24)
#define ARG_BX (i >> 16)
#define ARG_SBX static_cast<std::int16_t>(i >> 16)
#define REG(x) (r + 8 * (x))
// RK and SK: a register below 128, else a word among the first 128 of the pool.
#define RK(x) ((x) < 128 ? r + 8 * (x) : k + 4 * (x) - 512)
#define RA REG(ARG_A)
#define RB REG(ARG_B)
#define RC REG(ARG_C)
#define RK32(x) load32(RK(x))
#define RKF(x) loadFloat(RK(x))
#define OPERAND operandOf(pc)
// Takes the live frame's code; leaves this stretch of the loop when it needs the other one.
// Translated code looks the span up only when the frame's code lies outside the span in use.
#define RELOAD()                                                                              \
  do {                                                                                        \
    const VMModule* module = self.frames_.live.module;                                        \
    const std::uint8_t* at = self.frames_.live.pc;                                            \
    if constexpr (kTranslated) {                                                              \
      bool inSpan = module == spanModule;                                                     \
      if (inSpan) {                                                                           \
        const std::uint64_t offset = static_cast<std::uint64_t>(at - origin);                 \
        inSpan = (offset & 3) == 0 && offset / 4 < spanCount;                                 \
      }                                                                                       \
      if (!inSpan) {                                                                          \
        const VMTranslatedSpan* span = module->translated.spanOf(module->image, at);          \
        if (!span) return true;                                                               \
        origin = span->origin;                                                                \
        ops = span->ops;                                                                      \
        spanCount = span->count;                                                              \
        spanModule = module;                                                                  \
        k = module->constants;                                                                \
        slot = module->slots;                                                                 \
      }                                                                                       \
      pc = reinterpret_cast<Pc>(ops + (at - origin) / 4);                                     \
    } else {                                                                                  \
      if (module->translated.spanOf(module->image, at)) return true;                          \
      pc = reinterpret_cast<Pc>(at);                                                          \
      k = module->constants;                                                                  \
      slot = module->slots;                                                                   \
    }                                                                                         \
    r = reinterpret_cast<std::uint8_t*>(self.frameRegisters_);                                \
  } while (0)
#define DISPATCH()                                                     \
  do {                                                                 \
    if constexpr (kTranslated) {                                       \
      const auto* op = reinterpret_cast<const VMTranslatedOp*>(pc);    \
      i = op->instruction;                                             \
      goto* op->handler;                                               \
    } else {                                                           \
      std::memcpy(&i, pc, 4);                                          \
      goto* kOps[i & 0xFFu];                                           \
    }                                                                  \
  } while (0)
#define NEXT()      \
  do {              \
    pc += kStep;    \
    DISPATCH();     \
  } while (0)
// Where the live frame's pc was saved on an instruction that is done (a call that returned, a native
// that ran), the run goes on after it.
#define CONTINUE_AFTER()                \
  do {                                  \
    self.frames_.live.pc += 4;          \
    RELOAD();                           \
    DISPATCH();                         \
  } while (0)
// A comparison that the next instruction jumps on, as the compiler emits every condition, takes that
// jump at once: one dispatch fewer per condition. The flag is stored all the same. Translated code
// has the pairs found beforehand and takes them in the jump forms below.
#define COMPARE(test)                                                   \
  do {                                                                  \
    const bool flag = (test);                                           \
    storeFlag(RA, flag);                                                \
    if constexpr (!kTranslated) {                                       \
      std::uint32_t next;                                               \
      std::memcpy(&next, pc + 4, 4);                                    \
      const std::uint32_t nextOp = next & 0xFFu;                        \
      if (nextOp - kOpJumpIf < 2u && ((next ^ i) & 0xFF00u) == 0) {     \
        const bool jump = flag != (nextOp == kOpJumpIfNot);             \
        pc += 4 + (jump ? 4 * static_cast<std::int16_t>(next >> 16) : 4); \
        DISPATCH();                                                     \
      }                                                                 \
    }                                                                   \
    NEXT();                                                             \
  } while (0)
// The jump of the instruction at `at` (the one executing, or the jump after a comparison): a
// translated jump holds its distance in bytes, so that the new pc waits on one load and one add.
#define JUMP_FROM(at)                                                                           \
  do {                                                                                          \
    if constexpr (kTranslated)                                                                  \
      pc = reinterpret_cast<Pc>(reinterpret_cast<const std::uint8_t*>(at) + operandOf(at));    \
    else                                                                                        \
      pc = (at) + kStep * static_cast<std::int16_t>(instructionOf(at) >> 16);                   \
  } while (0)
// The jump forms: the jump after the comparison tests the flag as its opcode says.
#define COMPARE_JUMP(test)                                                   \
  do {                                                                       \
    const bool flag = (test);                                                \
    storeFlag(RA, flag);                                                     \
    if (flag == ((instructionOf(pc + kStep) & 0xFFu) == kOpJumpIf)) {        \
      JUMP_FROM(pc + kStep);                                                 \
      DISPATCH();                                                            \
    }                                                                        \
    pc += 2 * kStep;                                                         \
    DISPATCH();                                                              \
  } while (0)
// The forms that only translated code reaches.
#define TRANSLATED_ONLY()                               \
  do {                                                  \
    if constexpr (!kTranslated) __builtin_unreachable(); \
  } while (0)
// A 32-bit operation with RK operands, and its forms with both in registers or C a pool word.
#define BINARY_FORMS(name, T, load, store, expr)                          \
  name : {                                                                \
    const T x = load(RK(ARG_B)), y = load(RK(ARG_C));                     \
    store(RA, expr);                                                      \
    NEXT();                                                               \
  }                                                                       \
  name##Registers : {                                                     \
    TRANSLATED_ONLY();                                                    \
    const T x = load(RB), y = load(RC);                                   \
    store(RA, expr);                                                      \
    NEXT();                                                               \
  }                                                                       \
  name##Constant : {                                                      \
    TRANSLATED_ONLY();                                                    \
    const T x = load(RB), y = fromOperand<T>(OPERAND);                    \
    store(RA, expr);                                                      \
    NEXT();                                                               \
  }
// A comparison with RK operands, its register and pool-word forms, and each of those with the jump.
#define COMPARE_FORMS(name, T, load, expr)                                \
  name : {                                                                \
    const T x = load(RK(ARG_B)), y = load(RK(ARG_C));                     \
    COMPARE(expr);                                                        \
  }                                                                       \
  name##Registers : {                                                     \
    TRANSLATED_ONLY();                                                    \
    const T x = load(RB), y = load(RC);                                   \
    COMPARE(expr);                                                        \
  }                                                                       \
  name##Constant : {                                                      \
    TRANSLATED_ONLY();                                                    \
    const T x = load(RB), y = fromOperand<T>(OPERAND);                    \
    COMPARE(expr);                                                        \
  }                                                                       \
  name##Jump : {                                                          \
    TRANSLATED_ONLY();                                                    \
    const T x = load(RK(ARG_B)), y = load(RK(ARG_C));                     \
    COMPARE_JUMP(expr);                                                   \
  }                                                                       \
  name##RegistersJump : {                                                 \
    TRANSLATED_ONLY();                                                    \
    const T x = load(RB), y = load(RC);                                   \
    COMPARE_JUMP(expr);                                                   \
  }                                                                       \
  name##ConstantJump : {                                                  \
    TRANSLATED_ONLY();                                                    \
    const T x = load(RB), y = fromOperand<T>(OPERAND);                    \
    COMPARE_JUMP(expr);                                                   \
  }
// A comparison with fixed operands, alone and with the jump.
#define COMPARE_PLAIN(name, expr) \
  name : COMPARE(expr);           \
  name##Jump : {                  \
    TRANSLATED_ONLY();            \
    COMPARE_JUMP(expr);           \
  }
// An increment of R[A] that the next comparison tests as its B, and the jump after that: the
// incremented value goes straight into the comparison.
#define INCREMENT_COMPARE_FORMS(name, T, load, expr)      \
  name##IncrementRegistersJump : {                        \
    TRANSLATED_ONLY();                                    \
    const std::uint32_t value = load32(RA) + 1;           \
    store32(RA, value);                                   \
    pc += kStep;                                          \
    i = instructionOf(pc);                                \
    const T x = static_cast<T>(value), y = load(RC);      \
    COMPARE_JUMP(expr);                                   \
  }                                                       \
  name##IncrementConstantJump : {                         \
    TRANSLATED_ONLY();                                    \
    const std::uint32_t value = load32(RA) + 1;           \
    store32(RA, value);                                   \
    pc += kStep;                                          \
    i = instructionOf(pc);                                \
    const T x = static_cast<T>(value), y = fromOperand<T>(OPERAND); \
    COMPARE_JUMP(expr);                                   \
  }
// A multiplication whose product the next instruction adds to another register, whose byte offset
// the add's record holds, plus 1 when the product is the add's first operand (float sums keep their
// order).
#define MULTIPLY_ADD_FORMS(name, T, load, store)                                  \
  name##AddRegisters : {                                                          \
    TRANSLATED_ONLY();                                                            \
    const T product = load(RB) * load(RC);                                        \
    MULTIPLY_ADD(T, load, store);                                                 \
  }                                                                               \
  name##AddConstant : {                                                           \
    TRANSLATED_ONLY();                                                            \
    const T product = load(RB) * fromOperand<T>(OPERAND);                         \
    MULTIPLY_ADD(T, load, store);                                                 \
  }
#define MULTIPLY_ADD(T, load, store)                                              \
  do {                                                                            \
    store(RA, product);                                                           \
    pc += kStep;                                                                  \
    i = instructionOf(pc);                                                        \
    const std::int32_t other = OPERAND;                                           \
    const T addend = load(r + (other & ~7));                                      \
    store(RA, (other & 1) ? product + addend : addend + product);                 \
    NEXT();                                                                       \
  } while (0)
// Ends the run with the live frame's pc on the current instruction.
#define SUSPEND()   \
  do {              \
    SYNC();         \
    return false;   \
  } while (0)
// Before a call: the frame's pc is saved with it, and a report may end the run here.
#define SYNC()                                                                                        \
  do {                                                                                                \
    if constexpr (kTranslated)                                                                        \
      self.frames_.live.pc = origin + 4 * (reinterpret_cast<const VMTranslatedOp*>(pc) - ops);        \
    else                                                                                              \
      self.frames_.live.pc = reinterpret_cast<const std::uint8_t*>(pc);                               \
  } while (0)
// Size of a type import; a failed size stops the runner instead of being used.
#define SIZE_OF(n, out)                                    \
  do {                                                     \
    out = slot[n].second;                                  \
    if (static_cast<std::int64_t>(out) < 0) [[unlikely]] { \
      reportFailedSize(slot[n], self.msgctx_);             \
      SUSPEND();                                           \
    }                                                      \
  } while (0)
// After a native: a native that reset the runner or set a new entry point on it leaves no frame, and
// one that reported an error stopped the runner; either ends the run where it stands. Translated code
// whose frame the native left as it found it (pc still on the call) goes on with the next record of
// the span in use, where the reload would have found it; the frame's pc is written at the next call.
#define AFTER_NATIVE()                                                                \
  do {                                                                                \
    if (!self.frames_.live.pc || self.stop_) [[unlikely]]                             \
      return false;                                                                   \
    if constexpr (kTranslated) {                                                      \
      const auto* called = reinterpret_cast<const VMTranslatedOp*>(pc);               \
      if (self.frames_.live.pc == origin + 4 * (called - ops) &&                      \
          self.frames_.live.module == spanModule &&                                   \
          static_cast<std::uint64_t>(called + 1 - ops) < spanCount) [[likely]] {     \
        pc = reinterpret_cast<Pc>(called + 1);                                        \
        r = reinterpret_cast<std::uint8_t*>(self.frameRegisters_);                    \
        DISPATCH();                                                                   \
      }                                                                               \
    }                                                                                 \
    CONTINUE_AFTER();                                                                 \
  } while (0)

  RELOAD();
  DISPATCH();

opUnverified:
  // Nothing verified reaches here; were it reached, the run stops rather than run unchecked code.
  SYNC();
  reportError(kMessageError, "VMRunner: unverified code reached", self.msgctx_);
  return false;
opSkip:
  NEXT();
opLoadNull:
  store64(RA, 0);
  NEXT();
opLoadTrue:
  store64(RA, 1);
  NEXT();
opLoadConst:
  store64(RA, load32(k + ARG_BX));
  NEXT();
opLoadConstAddress:
  store64(RA, reinterpret_cast<std::uintptr_t>(k + ARG_BX));
  NEXT();
opMove:
  store64(RA, loadRegister(RB));
  NEXT();
opMovePair : {
  const std::uint64_t first = loadRegister(RK(ARG_B));
  const std::uint64_t second = loadRegister(RK(ARG_C));
  store64(RA, first);
  store64(RA + 8, second);
  NEXT();
}
opGetVariable : {
  const auto* field = static_cast<const VMField*>(address(slot[ARG_BX].first));
  store64(RA, field ? field->storage : 0);
  NEXT();
}
opLoad32:
  store32(RA, load32(bytesAt(load64(RB))));
  NEXT();
opLoad32Member:
  store32(RA, load32(bytesAt(load64(RB)) + slot[ARG_C].first));
  NEXT();
opLoad64:
  store64(RA, load64(bytesAt(load64(RB))));
  NEXT();
opLoad64Member:
  store64(RA, load64(bytesAt(load64(RB)) + slot[ARG_C].first));
  NEXT();
opSizeOf : {
  std::uint64_t size;
  SIZE_OF(ARG_BX, size);
  store64(RA, size);
  NEXT();
}
opLoadFunction:
opLoadType:
  store64(RA, slot[ARG_BX].first);
  NEXT();
opStore32:
  store32(bytesAt(load64(RA)), load32(RB));
  NEXT();
opStore32Member:
  store32(bytesAt(load64(RA)) + slot[ARG_C].first, load32(RB));
  NEXT();
opStore64:
  store64(bytesAt(load64(RA)), load64(RB));
  NEXT();
opStore64Member:
  store64(bytesAt(load64(RA)) + slot[ARG_C].first, load64(RB));
  NEXT();
opSetVariable:
  if (auto* field = static_cast<VMField*>(address(slot[ARG_BX].first))) field->storage = loadRegister(RA);
  NEXT();
BINARY_FORMS(opAddInt, std::uint32_t, load32, store32, x + y)
BINARY_FORMS(opSubInt, std::uint32_t, load32, store32, x - y)
BINARY_FORMS(opMulInt, std::uint32_t, load32, store32, x * y)
opDivInt:
  store32(RA, static_cast<std::uint32_t>(signedDivide(static_cast<std::int32_t>(RK32(ARG_B)),
                                                      static_cast<std::int32_t>(RK32(ARG_C)))));
  NEXT();
opModInt:
  store32(RA, static_cast<std::uint32_t>(signedRemainder(static_cast<std::int32_t>(RK32(ARG_B)),
                                                         static_cast<std::int32_t>(RK32(ARG_C)))));
  NEXT();
opDivUint : {
  const std::uint32_t divisor = RK32(ARG_C);
  store32(RA, divisor ? RK32(ARG_B) / divisor : 0);
  NEXT();
}
opModUint : {
  const std::uint32_t divisor = RK32(ARG_C);
  const std::uint32_t dividend = RK32(ARG_B);
  store32(RA, divisor ? dividend % divisor : dividend);
  NEXT();
}
opIncInt:
  store32(RA, load32(RA) + 1);
  NEXT();
opDecInt:
  store32(RA, load32(RA) - 1);
  NEXT();
opNegInt:
  store32(RA, 0u - load32(RB));
  NEXT();
BINARY_FORMS(opAddFloat, float, loadFloat, storeFloat, x + y)
BINARY_FORMS(opSubFloat, float, loadFloat, storeFloat, x - y)
BINARY_FORMS(opMulFloat, float, loadFloat, storeFloat, x * y)
BINARY_FORMS(opDivFloat, float, loadFloat, storeFloat, x / y)
opIncFloat:
  storeFloat(RA, loadFloat(RA) + 1.0f);
  NEXT();
opDecFloat:
  storeFloat(RA, loadFloat(RA) - 1.0f);
  NEXT();
opNegFloat:
  store32(RA, load32(RB) ^ 0x80000000u);
  NEXT();
COMPARE_FORMS(opLtInt, std::int32_t, loadInt, x < y)
COMPARE_FORMS(opLeInt, std::int32_t, loadInt, x <= y)
COMPARE_FORMS(opLtUint, std::uint32_t, load32, x < y)
COMPARE_FORMS(opLeUint, std::uint32_t, load32, x <= y)
COMPARE_FORMS(opEqInt, std::uint32_t, load32, x == y)
COMPARE_FORMS(opNeInt, std::uint32_t, load32, x != y)
COMPARE_FORMS(opLtFloat, float, loadFloat, x < y)
COMPARE_FORMS(opLeFloat, float, loadFloat, x <= y)
COMPARE_FORMS(opEqFloat, float, loadFloat, x == y)
COMPARE_FORMS(opNeFloat, float, loadFloat, x != y)
INCREMENT_COMPARE_FORMS(opLtInt, std::int32_t, loadInt, x < y)
INCREMENT_COMPARE_FORMS(opLeInt, std::int32_t, loadInt, x <= y)
INCREMENT_COMPARE_FORMS(opLtUint, std::uint32_t, load32, x < y)
INCREMENT_COMPARE_FORMS(opLeUint, std::uint32_t, load32, x <= y)
INCREMENT_COMPARE_FORMS(opNeInt, std::uint32_t, load32, x != y)
MULTIPLY_ADD_FORMS(opMulInt, std::uint32_t, load32, store32)
MULTIPLY_ADD_FORMS(opMulFloat, float, loadFloat, storeFloat)
COMPARE_PLAIN(opLtZero, static_cast<std::int32_t>(load32(RB)) < 0)
COMPARE_PLAIN(opLeZero, static_cast<std::int32_t>(load32(RB)) <= 0)
COMPARE_PLAIN(opEqBool, (*RK(ARG_B) & 1) == (*RK(ARG_C) & 1))
COMPARE_PLAIN(opNeBool, (*RK(ARG_B) & 1) != (*RK(ARG_C) & 1))
COMPARE_PLAIN(opEqRef, load64(RB) == load64(RC))
COMPARE_PLAIN(opNeRef, load64(RB) != load64(RC))
// SK: the text address in a register, or text stored in the pool itself.
#define SK(x, T) \
  static_cast<const T*>((x) < 128 ? address(load64(REG(x))) : static_cast<const void*>(k + 4 * (x) - 512))
opEqString:
  storeFlag(RA, strCompare(SK(ARG_B, char), SK(ARG_C, char)) == 0);
  NEXT();
opNeString:
  storeFlag(RA, strCompare(SK(ARG_B, char), SK(ARG_C, char)) != 0);
  NEXT();
opEqWString:
  storeFlag(RA, wstrCompare(SK(ARG_B, char16_t), SK(ARG_C, char16_t)) == 0);
  NEXT();
opNeWString:
  storeFlag(RA, wstrCompare(SK(ARG_B, char16_t), SK(ARG_C, char16_t)) != 0);
  NEXT();
#undef SK
BINARY_FORMS(opAnd, std::uint32_t, load32, store32, x & y)
BINARY_FORMS(opOr, std::uint32_t, load32, store32, x | y)
BINARY_FORMS(opXor, std::uint32_t, load32, store32, x ^ y)
opBitNot:
  store32(RA, ~load32(RB));
  NEXT();
opNotBool:
  storeFlag(RA, !(*RB & 1));
  NEXT();
BINARY_FORMS(opShiftLeft, std::uint32_t, load32, store32, x << (y & 31))
BINARY_FORMS(opShiftRight, std::uint32_t, load32, store32, x >> (y & 31))
opJump:
  JUMP_FROM(pc);
  DISPATCH();
opJumpIf:
  if (*RA & 1) {
    JUMP_FROM(pc);
    DISPATCH();
  }
  NEXT();
opJumpIfNot:
  if (!(*RA & 1)) {
    JUMP_FROM(pc);
    DISPATCH();
  }
  NEXT();
opReturn:
  self.popFrame();
  if (!self.frames_.live.pc) return false;  // the runner's own call has returned
  CONTINUE_AFTER();
opCall:
  SYNC();
  self.pushFrame(ARG_A, static_cast<VMFunction*>(address(slot[ARG_BX].first)));
  if (self.stop_) [[unlikely]]
    return false;  // no room for the callee's registers
  RELOAD();
  DISPATCH();
opCallNative:  // 75 and 76 alike
  SYNC();
  self.callNative(ARG_A, static_cast<VMFunction*>(address(slot[ARG_BX].first)), &nativeContext);
  AFTER_NATIVE();
opCallVirtual : {
  SYNC();
  const std::uint32_t c = ARG_C;
  const auto* base = static_cast<const VMObjectType*>(address(load64(RB)));
  VMFunction* function = virtualTarget(address(load64(REG(ARG_A + (c & 1)))), base, c >> 1, self.msgctx_);
  if (!function) return false;
  if (function->isScriptCode()) {
    self.pushFrame(ARG_A, function);
    if (self.stop_) [[unlikely]]
      return false;
    RELOAD();
    DISPATCH();
  }
  self.callNative(ARG_A, function, &nativeContext);
  AFTER_NATIVE();
}
opCallEntry:
  // Compiled code rarely carries the entry instruction (verified code never does); it calls the
  // runner's entry function like ops 73 and 74 call theirs.
  SYNC();
  if (!self.entryFunction_) NEXT();
  if (self.entryFunction_->isScriptCode()) {
    self.callEntry(ARG_A);
    if (self.stop_) [[unlikely]]
      return false;
    RELOAD();
    DISPATCH();
  }
  self.callEntry(ARG_A);
  AFTER_NATIVE();
opWait:
  self.waitCounter_ = static_cast<std::int32_t>(load32(RA));
  pc += kStep;
  if (self.waitCounter_ > 0) SUSPEND();
  DISPATCH();
opCopyBytes:
  std::memmove(address(load64(RA)), address(load64(RB)), load64(RC));
  NEXT();
opCopySized : {
  std::uint64_t size;
  SIZE_OF(ARG_C, size);
  std::memmove(address(load64(RA)), address(load64(RB)), size);
  NEXT();
}
opZeroSized : {
  std::uint64_t size;
  SIZE_OF(ARG_BX, size);
  std::memset(address(load64(RA)), 0, size);
  NEXT();
}
opAllocUpper:
opAllocUpperZeroed : {
  std::uint64_t size;
  SIZE_OF(ARG_BX, size);
  SYNC();
  VMRegister* storage = self.allocUpper(size);
  if (!storage) [[unlikely]]
    return false;  // no room: reported, the runner stops
  if ((i & 0xFFu) == kOpAllocUpperZeroed) std::memset(storage, 0, size);
  store64(RA, reinterpret_cast<std::uintptr_t>(storage));
  NEXT();
}
opReleaseUpper : {
  std::uint64_t size;
  SIZE_OF(ARG_BX, size);
  self.releaseUpper(size);
  NEXT();
}
opAddOffset:
  store64(RA, load64(RA) + slot[ARG_BX].first);
  NEXT();
opMemberAddress:
  store64(RA, load64(RB) + slot[ARG_C].first);
  NEXT();
opAllocWords : {
  const std::uint64_t bytes = count(static_cast<std::int32_t>(load32(RA))) * 8;
  SYNC();
  VMRegister* storage = self.allocUpper(bytes);
  if (!storage) [[unlikely]]
    return false;
  std::memset(storage, 0, bytes);
  store64(RA, reinterpret_cast<std::uintptr_t>(storage));
  NEXT();
}
opIndexWords:
  store64(RA, load64(RA) + static_cast<std::uint64_t>(
                               static_cast<std::int64_t>(static_cast<std::int32_t>(load32(RB))) * 8));
  NEXT();
opReleaseWords:
  self.releaseUpper(count(static_cast<std::int32_t>(load32(RB))) * 8);
  NEXT();
opCopyWords:
  std::memmove(address(load64(RA)), address(load64(RB)), count(static_cast<std::int32_t>(load32(RC))) * 8);
  NEXT();
opAllocElements : {
  std::uint64_t size;
  SIZE_OF(ARG_BX, size);
  const std::uint64_t bytes = count(static_cast<std::int32_t>(load32(RA))) * size;
  SYNC();
  VMRegister* storage = self.allocUpper(bytes);
  if (!storage) [[unlikely]]
    return false;
  std::memset(storage, 0, bytes);
  store64(RA, reinterpret_cast<std::uintptr_t>(storage));
  NEXT();
}
opIndexElements:
  store64(RA, load64(RA) + static_cast<std::uint64_t>(
                               static_cast<std::int64_t>(static_cast<std::int32_t>(load32(RB)))) *
                               load64(RC));
  NEXT();
opReleaseElements : {
  std::uint64_t size;
  SIZE_OF(ARG_BX, size);
  self.releaseUpper(count(static_cast<std::int32_t>(load32(RA))) * size);
  NEXT();
}
opFloatToInt:
  store32(RA, static_cast<std::uint32_t>(floatToInt(loadFloat(RB))));
  NEXT();
opIntToUint:  // and 97: int and uint share their bits
  store32(RA, load32(RB));
  NEXT();
opFloatToUint:
  store32(RA, floatToUint(loadFloat(RB)));
  NEXT();
opIntToFloat:
  storeFloat(RA, static_cast<float>(static_cast<std::int32_t>(load32(RB))));
  NEXT();
opUintToFloat:
  storeFloat(RA, static_cast<float>(load32(RB)));
  NEXT();
opIs : {
  const std::uint64_t object = load64(RA);
  if (object != 0) {  // a null reads as false and stays null
    const auto* wanted = static_cast<const VMObjectType*>(address(slot[ARG_BX].first));
    const VMObjectType* type = VMObjectHeader::of(address(object))->objectType();
    storeFlag(RA, type && (type->hash == wanted->hash || type->isSubclassOf(wanted)));
  }
  NEXT();
}
opNew : {
  // Without a collector there is no block to give; a failed allocation reports nothing here.
  std::uint64_t size;
  SIZE_OF(ARG_BX, size);
  VMGcHeap* collector = self.vm_->collector();
  void* object = collector ? collector->alloc(size, static_cast<VMObjectType*>(address(slot[ARG_BX].first))) : nullptr;
  if (object) std::memset(object, 0, size);
  store64(RA, reinterpret_cast<std::uintptr_t>(object));
  NEXT();
}
opSetHeaderFlags:
  if (const std::uint64_t object = load64(RA))
    VMObjectHeader::of(address(object))->flags |= load32(k + ARG_BX);
  NEXT();
opDelete:
  if (const std::uint64_t object = load64(RA)) {
    SYNC();
    self.vm_->gcFree(address(object));
    store64(RA, 0);
  }
  NEXT();
opTypeName : {
  const std::uint64_t object = load64(RB);
  const VMObjectType* type = object ? VMObjectHeader::of(address(object))->objectType() : nullptr;
  store64(RA, reinterpret_cast<std::uintptr_t>(type ? type->name : "null"));
  NEXT();
}
opEnumName : {
  const std::uint32_t hash = load32(self.frames_.live.module->imports + 4 * ARG_BX);
  const VMObjectType* type = self.vm_->findType(hash);
  if (type && type->kind == kKindEnum && type->enumList) {
    const VMEnumEntry* entry = type->enumList->find(static_cast<std::int32_t>(load32(RA)));
    store64(RA, reinterpret_cast<std::uintptr_t>(entry ? entry->name : nullptr));
    NEXT();
  }
  SYNC();
  if (type) {
    self.vm_->reportMissingEnumList(type, self.msgctx_);
  } else {
    reportError(
        kMessageError,
        formatMessage("'%s' don't have VMEnumList. Need export.", self.vm_->typeName(hash).c_str()).c_str(),
        self.msgctx_);
  }
  return false;
}

#undef AFTER_NATIVE
#undef SIZE_OF
#undef SYNC
#undef SUSPEND
#undef MULTIPLY_ADD
#undef MULTIPLY_ADD_FORMS
#undef INCREMENT_COMPARE_FORMS
#undef COMPARE_PLAIN
#undef COMPARE_FORMS
#undef BINARY_FORMS
#undef TRANSLATED_ONLY
#undef COMPARE_JUMP
#undef JUMP_FROM
#undef COMPARE
#undef CONTINUE_AFTER
#undef NEXT
#undef DISPATCH
#undef RELOAD
#undef OPERAND
#undef RKF
#undef RK32
#undef RC
#undef RB
#undef RA
#undef RK
#undef REG
#undef ARG_SBX
#undef ARG_BX
#undef ARG_C
#undef ARG_B
#undef ARG_A
}

template bool VMRunner::interpretCode<true>(VMRunner* runner, VMOpHandlers* table);
template bool VMRunner::interpretCode<false>(VMRunner* runner, VMOpHandlers* table);

}  // namespace talavm
