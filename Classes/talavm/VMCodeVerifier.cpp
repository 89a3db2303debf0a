#include "talavm/VMCodeVerifier.h"

#include <vector>

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMOpcode.h"

namespace talavm {

namespace {

// What an operand field of an instruction names.
enum Operand : std::uint8_t {
  kNone,
  kReg,     // a register of the frame
  kPair,    // A: registers A and A + 1
  kWindow,  // A: a call window; the runner checks it against its registers when it calls
  kThis,    // A of op 77: a call window whose object is register A + (C & 1)
  kRk,      // a register below 128, else a 32-bit word of the pool's first 128
  kRk64,    // the same, read as a 64-bit word
  kSk,      // a register below 128, else the address of a text in the pool
  kSlot,    // an import slot
  kConst,   // Bx: the u32 at that pool offset
  kText,    // Bx: the address of that pool offset
  kImport,  // Bx: an index into the import list
  kJump,    // sBx
};

// How control leaves an instruction.
enum Flow : std::uint8_t { kNext, kGoto, kBranch, kEnd, kRefused };

struct Format {
  Operand a = kNone, b = kNone, c = kNone, bx = kNone;
  Flow flow = kNext;
};

constexpr Format abc(Operand a, Operand b = kNone, Operand c = kNone) {
  return {a, b, c, kNone, kNext};
}
constexpr Format abx(Operand a, Operand bx) {
  return {a, kNone, kNone, bx, kNext};
}

// clang-format off
constexpr Format formatOf(std::uint8_t op) {
  switch (op) {
    case kOpLoadNull: case kOpLoadTrue: case kOpIncInt: case kOpDecInt: case kOpIncFloat:
    case kOpDecFloat: case kOpWait: case kOpAllocWords: case kOpDelete:
      return abc(kReg);
    case kOpLoadConst: case kOpSetHeaderFlags:
      return abx(kReg, kConst);
    case kOpLoadConstAddress:
      return abx(kReg, kText);
    case kOpMovePair:
      return abc(kPair, kRk64, kRk64);
    case kOpMove: case kOpLoad32: case kOpLoad64: case kOpLoad64Alt: case kOpStore32: case kOpStore64:
    case kOpNegInt: case kOpNegFloat: case kOpLtZero: case kOpLeZero: case kOpBitNot: case kOpNotBool:
    case kOpIndexWords: case kOpFloatToInt: case kOpIntToUint: case kOpUintToInt: case kOpFloatToUint:
    case kOpIntToFloat: case kOpUintToFloat: case kOpTypeName:
      return abc(kReg, kReg);
    case kOpLoad32Member: case kOpLoad64Member: case kOpStore32Member: case kOpStore64Member:
    case kOpCopySized: case kOpMemberAddress:
      return abc(kReg, kReg, kSlot);
    case kOpGetVariable: case kOpSizeOf: case kOpLoadFunction: case kOpLoadType: case kOpSetVariable:
    case kOpZeroSized: case kOpAllocUpper: case kOpAllocUpperZeroed: case kOpAddOffset:
    case kOpAllocElements: case kOpReleaseElements: case kOpIs: case kOpNew:
      return abx(kReg, kSlot);
    case kOpEqRef: case kOpNeRef: case kOpCopyBytes: case kOpCopyWords: case kOpIndexElements:
      return abc(kReg, kReg, kReg);
    case kOpEqString: case kOpNeString: case kOpEqWString: case kOpNeWString:
      return abc(kReg, kSk, kSk);
    case kOpJump:
      return {kNone, kNone, kNone, kJump, kGoto};
    case kOpJumpIf: case kOpJumpIfNot:
      return {kReg, kNone, kNone, kJump, kBranch};
    case kOpReturn:
      return {kNone, kNone, kNone, kNone, kEnd};
    case kOpCall: case kOpCallNative: case kOpCallNative2: case kOpCallNative3:
      return abx(kWindow, kSlot);
    case kOpCallVirtual:
      return abc(kThis, kReg);
    case kOpCallEntry:
      return {kNone, kNone, kNone, kNone, kRefused};
    case kOpReleaseUpper:
      return abx(kNone, kSlot);
    case kOpReleaseWords:
      return abc(kNone, kReg);
    case kOpEnumName:
      return abx(kReg, kImport);
    default:
      // 22 to 29, 33 to 36, 40 to 49, 52, 53, 61 to 63, 66, 67: RK arithmetic and comparisons.
      if ((op >= kOpAddInt && op <= kOpModUint) || (op >= kOpAddFloat && op <= kOpDivFloat) ||
          (op >= kOpLtInt && op <= kOpNeFloat) || op == kOpEqBool || op == kOpNeBool ||
          (op >= kOpAnd && op <= kOpXor) || op == kOpShiftLeft || op == kOpShiftRight)
        return abc(kReg, kRk, kRk);
      // The fillers, 0 and the codes above 107: nothing is read, control goes on.
      return {};
  }
}
// clang-format on

struct FormatTable {
  Format formats[256];
  constexpr FormatTable() {
    for (int op = 0; op < 256; ++op) formats[op] = formatOf(static_cast<std::uint8_t>(op));
  }
};
constexpr FormatTable kFormats;

// Walks one function's code: every instruction reachable from the first one after the head, following
// fallthrough and jump targets, and ending a path at op 72. Code has no length, so the walk stops only
// there; an instruction is any 4 bytes at a reachable position, whatever lies around it, and bytes that
// no path reaches are not looked at. Positions are byte offsets from the image's first byte.
class CodeWalk {
 public:
  // The marks of positions seen are kept for the whole module and cleared after each function, so
  // that a module of many functions is not cleared once per function.
  explicit CodeWalk(const VMModule* module)
      : module_(module),
        limit_(static_cast<std::uint64_t>(module->imageEnd - module->image)),
        seen_(static_cast<std::size_t>(limit_ / 4 + 1), false) {
    const std::uint64_t pool =
        module->constants ? static_cast<std::uint64_t>(module->constants - module->image) : limit_;
    poolSize_ = pool < limit_ ? limit_ - pool : 0;
  }

  // The code block's head lies inside the image (the loader read it there).
  // The positions a sound function reaches are added to `reached` when it is given.
  bool run(const VMFunction* function, VMCodeFault* fault, std::vector<std::uint64_t>* reached = nullptr) {
    code_ = static_cast<std::uint64_t>(function->code - module_->image);
    registers_ = function->code[1];
    const bool sound = walk(fault);
    if (sound && reached) reached->insert(reached->end(), visited_.begin(), visited_.end());
    for (const std::uint64_t at : visited_) seen_[static_cast<std::size_t>(at / 4)] = false;
    visited_.clear();
    pending_.clear();
    return sound;
  }

 private:
  bool walk(VMCodeFault* fault) {
    if (!enqueue(static_cast<std::int64_t>(code_) + 4))
      return refuse(fault, "code runs past the end of the image", code_ + 4);
    while (!pending_.empty()) {
      const std::uint64_t at = pending_.back();
      pending_.pop_back();
      if (const char* what = check(at)) return refuse(fault, what, at);
    }
    return true;
  }

  bool refuse(VMCodeFault* fault, const char* what, std::uint64_t at) {
    fault->what = what;
    // A position before the code block (reached by a backward jump) shows as its distance wrapped.
    fault->at = static_cast<std::uint32_t>(at - code_);
    return false;
  }

  // False when the instruction at `at` does not lie whole inside the image.
  bool enqueue(std::int64_t at) {
    if (at < 0 || static_cast<std::uint64_t>(at) + 4 > limit_) return false;
    const std::size_t index = static_cast<std::size_t>(at) / 4;
    if (!seen_[index]) {
      seen_[index] = true;
      visited_.push_back(static_cast<std::uint64_t>(at));
      pending_.push_back(static_cast<std::uint64_t>(at));
    }
    return true;
  }

  bool registerFits(std::uint32_t r) const { return r < registers_; }
  bool constFits(std::uint64_t offset, std::uint64_t width) const {
    return offset <= poolSize_ && width <= poolSize_ - offset;
  }
  bool rkFits(std::uint32_t x, std::uint64_t width) const {
    return x < 128 ? registerFits(x) : constFits(std::uint64_t{x - 128} * 4, width);
  }

  // The operand of one field, or the fault it carries.
  const char* operand(Operand kind, std::uint32_t value) const {
    switch (kind) {
      case kNone:
      case kJump:
      case kThis:
      case kPair:
      case kWindow:
        return nullptr;
      case kReg:
        return registerFits(value) ? nullptr : "register beyond the register count";
      case kRk:
        return rkFits(value, 4) ? nullptr
               : value < 128    ? "register beyond the register count"
                                : "constant beyond the constant pool";
      case kRk64:
        return rkFits(value, 8) ? nullptr
               : value < 128    ? "register beyond the register count"
                                : "constant beyond the constant pool";
      case kSk:
        return rkFits(value, 1) ? nullptr
               : value < 128    ? "register beyond the register count"
                                : "constant beyond the constant pool";
      case kSlot:
        return value < module_->slotCount ? nullptr : "import slot beyond the import list";
      case kImport:
        return value < module_->importCount ? nullptr : "import beyond the import list";
      case kConst:
        return constFits(value, 4) ? nullptr : "constant beyond the constant pool";
      case kText:
        return constFits(value, 1) ? nullptr : "constant beyond the constant pool";
    }
    return nullptr;
  }

  const char* check(std::uint64_t at) {
    const std::uint8_t* i = module_->image + at;
    const Format& f = kFormats.formats[i[0]];
    const std::uint32_t a = i[1], b = i[2], c = i[3], bx = b | c << 8;
    if (f.flow == kRefused) return "op 78 (the runner's own entry) in compiled code";
    if (f.a == kPair && !registerFits(a + 1)) return "register beyond the register count";
    if (f.a == kThis && !registerFits(a + (c & 1))) return "register beyond the register count";
    if (const char* what = operand(f.a, a)) return what;
    if (const char* what = operand(f.b, b)) return what;
    if (const char* what = operand(f.c, c)) return what;
    if (const char* what = operand(f.bx, bx)) return what;
    if (f.flow == kGoto || f.flow == kBranch) {
      const std::int64_t target =
          static_cast<std::int64_t>(at) + 4 * std::int64_t{static_cast<std::int16_t>(bx)};
      if (!enqueue(target)) return "jump out of the module image";
    }
    if ((f.flow == kNext || f.flow == kBranch) && !enqueue(static_cast<std::int64_t>(at) + 4))
      return "code runs past the end of the image";
    return nullptr;
  }

  const VMModule* module_;
  std::uint64_t limit_;
  std::uint64_t poolSize_ = 0;
  std::uint64_t code_ = 0;
  std::uint32_t registers_ = 0;
  std::vector<bool> seen_;
  std::vector<std::uint64_t> visited_;
  std::vector<std::uint64_t> pending_;
};

}  // namespace

namespace {

bool headInImage(const VMModule* module, const VMFunction* function) {
  return function->code != nullptr && module->image != nullptr && function->code >= module->image &&
         module->imageEnd - function->code >= 4;
}

}  // namespace

bool verifyFunctionCode(const VMModule* module, const VMFunction* function, VMCodeFault* fault) {
  if (!headInImage(module, function)) {
    *fault = {"code block outside the image", 0};
    return false;
  }
  return CodeWalk(module).run(function, fault);
}

std::uint32_t verifyModuleCode(VMModule* module, std::vector<std::uint64_t>* reached) {
  if (module->isNative() || module->image == nullptr) return 0;
  CodeWalk walk(module);
  std::uint32_t refused = 0;
  for (std::uint32_t t = 0; t < module->classCount; ++t) {
    const VMObjectType* type = module->classes[t];
    for (std::uint32_t i = 0; i < type->functionCount; ++i) {
      VMFunction* function = type->functions[i];
      VMCodeFault fault;
      if (!function->isScriptCode()) continue;
      if (headInImage(module, function) ? walk.run(function, &fault, reached)
                                        : verifyFunctionCode(module, function, &fault))
        continue;
      function->isRefused = 1;
      ++refused;
      reportError(kMessageError,
                  formatMessage("Refused code of '%s' in '%s': %s (instruction at byte %u of its code)",
                                function->name, type->name, fault.what, fault.at)
                      .c_str(),
                  {});
    }
  }
  return refused;
}

}  // namespace talavm
