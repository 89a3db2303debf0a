// The instruction loop of a runner. Every instruction is 4 bytes: op, A, B, C; B and C together are
// Bx (u16) or sBx (s16). Registers are 8-byte slots of the live frame; 32-bit results change only the
// low half of their register and bool results only its lowest byte.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "talavm/CString.h"
#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCore.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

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
void store64(void* at, std::uint64_t value) { std::memcpy(at, &value, sizeof value); }
void store32(void* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

void* address(std::uint64_t bits) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bits)); }

float asFloat(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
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
std::uint64_t count(std::int32_t n) { return n > 0 ? static_cast<std::uint64_t>(n) : 0; }

bool isSubclass(const VMObjectType* type, const VMObjectType* other) {
  for (std::uint32_t i = 0; i < type->baseCount && type->bases; ++i) {
    if (type->bases[i]->hash == other->hash || isSubclass(type->bases[i], other)) return true;
  }
  return false;
}

}  // namespace

void VMRunner::interpret() {
  for (;;) {
    const std::uint8_t* pc = frames_.live.pc;
    const std::uint32_t a = pc[1];
    const std::uint32_t b = pc[2];
    const std::uint32_t c = pc[3];
    const std::uint32_t bx = b | (c << 8);
    const std::int32_t sbx = static_cast<std::int16_t>(static_cast<std::uint16_t>(bx));
    VMRegister* r = frameRegisters_;
    VMModule* module = frames_.live.module;

    // Constants: the first 128 four-byte words of the pool stand in operands directly.
    auto k = [&](std::uint32_t offset) { return module->constants + offset; };
    auto rk = [&](std::uint32_t x) { return x < 128 ? r[x].bits : load64(k((x - 128) * 4)); };
    auto rk32 = [&](std::uint32_t x) { return static_cast<std::uint32_t>(rk(x)); };
    auto rkFloat = [&](std::uint32_t x) { return asFloat(rk32(x)); };
    auto sk = [&](std::uint32_t x) {
      return x < 128 ? r[x].asPointer<const void>() : static_cast<const void*>(k((x - 128) * 4));
    };
    auto slot = [&](std::uint32_t n) -> VMImportSlot& { return module->slots[n]; };
    auto slotFunction = [&](std::uint32_t n) { return reinterpret_cast<VMFunction*>(slot(n).first); };
    auto slotType = [&](std::uint32_t n) { return reinterpret_cast<VMObjectType*>(slot(n).first); };
    auto slotField = [&](std::uint32_t n) { return reinterpret_cast<VMField*>(slot(n).first); };
    auto offsetOf = [&](std::uint32_t n) { return slot(n).first; };
    auto sizeOf = [&](std::uint32_t n) { return slot(n).second; };
    auto jump = [&] { frames_.live.pc = pc + 4 * static_cast<std::int64_t>(sbx); };

    switch (pc[0]) {
      case 1: r[a].bits = 0; break;
      case 2: r[a].bits = 1; break;
      case 3: r[a].bits = load32(k(bx)); break;
      case 4: r[a].setPointer(k(bx)); break;
      case 5: r[a].bits = r[b].bits; break;
      case 6: {
        const std::uint64_t first = rk(b);
        const std::uint64_t second = rk(c);
        r[a].bits = first;
        r[a + 1].bits = second;
        break;
      }
      case 8: {
        const VMField* field = slotField(bx);
        r[a].bits = field ? field->storage : 0;
        break;
      }
      case 9: r[a].setUint(load32(address(r[b].bits))); break;
      case 10: r[a].setUint(load32(static_cast<std::uint8_t*>(address(r[b].bits)) + offsetOf(c))); break;
      case 11:
      case 16: r[a].bits = load64(address(r[b].bits)); break;
      case 12: r[a].bits = load64(static_cast<std::uint8_t*>(address(r[b].bits)) + offsetOf(c)); break;
      case 13: r[a].bits = sizeOf(bx); break;
      case 14:
      case 15: r[a].bits = slot(bx).first; break;
      case 17: store32(address(r[a].bits), r[b].asUint()); break;
      case 18: store32(static_cast<std::uint8_t*>(address(r[a].bits)) + offsetOf(c), r[b].asUint()); break;
      case 19: store64(address(r[a].bits), r[b].bits); break;
      case 20: store64(static_cast<std::uint8_t*>(address(r[a].bits)) + offsetOf(c), r[b].bits); break;
      case 21:
        if (VMField* field = slotField(bx)) field->storage = r[a].bits;
        break;
      case 22: r[a].setUint(rk32(b) + rk32(c)); break;
      case 23: r[a].setUint(rk32(b) - rk32(c)); break;
      case 24:
      case 27: r[a].setUint(rk32(b) * rk32(c)); break;
      case 25:
        r[a].setInt(signedDivide(static_cast<std::int32_t>(rk32(b)), static_cast<std::int32_t>(rk32(c))));
        break;
      case 26:
        r[a].setInt(signedRemainder(static_cast<std::int32_t>(rk32(b)), static_cast<std::int32_t>(rk32(c))));
        break;
      case 28: r[a].setUint(rk32(c) ? rk32(b) / rk32(c) : 0); break;
      case 29: r[a].setUint(rk32(c) ? rk32(b) % rk32(c) : rk32(b)); break;
      case 30: r[a].setUint(r[a].asUint() + 1); break;
      case 31: r[a].setUint(r[a].asUint() - 1); break;
      case 32: r[a].setUint(0u - r[b].asUint()); break;
      case 33: r[a].setFloat(rkFloat(b) + rkFloat(c)); break;
      case 34: r[a].setFloat(rkFloat(b) - rkFloat(c)); break;
      case 35: r[a].setFloat(rkFloat(b) * rkFloat(c)); break;
      case 36: r[a].setFloat(rkFloat(b) / rkFloat(c)); break;
      case 37: r[a].setFloat(r[a].asFloat() + 1.0f); break;
      case 38: r[a].setFloat(r[a].asFloat() - 1.0f); break;
      case 39: r[a].setUint(r[b].asUint() ^ 0x80000000u); break;
      case 40: r[a].setBool(static_cast<std::int32_t>(rk32(b)) < static_cast<std::int32_t>(rk32(c))); break;
      case 41: r[a].setBool(static_cast<std::int32_t>(rk32(b)) <= static_cast<std::int32_t>(rk32(c))); break;
      case 42: r[a].setBool(rk32(b) < rk32(c)); break;
      case 43: r[a].setBool(rk32(b) <= rk32(c)); break;
      case 44: r[a].setBool(rk32(b) == rk32(c)); break;
      case 45: r[a].setBool(rk32(b) != rk32(c)); break;
      case 46: r[a].setBool(rkFloat(b) < rkFloat(c)); break;
      case 47: r[a].setBool(rkFloat(b) <= rkFloat(c)); break;
      case 48: r[a].setBool(rkFloat(b) == rkFloat(c)); break;
      case 49: r[a].setBool(rkFloat(b) != rkFloat(c)); break;
      case 50: r[a].setBool(r[b].asInt() < 0); break;
      case 51: r[a].setBool(r[b].asInt() <= 0); break;
      case 52: r[a].setBool((rk(b) & 1) == (rk(c) & 1)); break;
      case 53: r[a].setBool((rk(b) & 1) != (rk(c) & 1)); break;
      case 54: r[a].setBool(r[b].bits == r[c].bits); break;
      case 55: r[a].setBool(r[b].bits != r[c].bits); break;
      case 56:
      case 57: {
        const bool equal = strCompare(static_cast<const char*>(sk(b)), static_cast<const char*>(sk(c))) == 0;
        r[a].setBool(pc[0] == 56 ? equal : !equal);
        break;
      }
      case 58:
      case 59: {
        const bool equal =
            wstrCompare(static_cast<const char16_t*>(sk(b)), static_cast<const char16_t*>(sk(c))) == 0;
        r[a].setBool(pc[0] == 58 ? equal : !equal);
        break;
      }
      case 61: r[a].setUint(rk32(b) & rk32(c)); break;
      case 62: r[a].setUint(rk32(b) | rk32(c)); break;
      case 63: r[a].setUint(rk32(b) ^ rk32(c)); break;
      case 64: r[a].setUint(~r[b].asUint()); break;
      case 65: r[a].setBool(!r[b].asBool()); break;
      case 66: r[a].setUint(rk32(b) << (rk32(c) & 31)); break;
      case 67: r[a].setUint(rk32(b) >> (rk32(c) & 31)); break;
      case 68: jump(); continue;
      case 69:
        if (r[a].asBool()) {
          jump();
          continue;
        }
        break;
      case 70:
        if (!r[a].asBool()) {
          jump();
          continue;
        }
        break;
      case 72:
        popFrame();
        if (!frames_.live.pc) return;  // the runner's own call has returned
        break;
      case 73:
        pushFrame(a, slotFunction(bx));
        if (stop_) return;  // the callee did not fit
        continue;
      case 74:
      case 75:
      case 76:
        callNative(a, slotFunction(bx));
        // The native may have reset the runner, set a new entry point on it or stopped it.
        if (!frames_.live.pc || stop_) return;
        break;
      case 77: {
        const auto* base = reinterpret_cast<const VMObjectType*>(r[b].bits);
        const std::uint32_t selector = c >> 1;
        const VMObjectRef object = VMObjectRef::make(address(r[a + (c & 1)].bits));
        const VMObjectType* type = object.type();
        // The function array holds one group per base, in base-array order.
        std::uint32_t offset = 0;
        std::uint32_t i = 0;
        for (; i < type->baseCount && type->bases[i]->hash != base->hash; ++i) offset += type->bases[i]->functionCount;
        if (i == type->baseCount || offset + selector >= type->functionCount) {
          reportError(kMessageError,
                      formatMessage("Virtual call: '%s' has no function %u of '%s'", type->name, selector, base->name)
                          .c_str(),
                      msgctx_);
          return;
        }
        VMFunction* function = type->functions[offset + selector];
        if (function->isScriptCode()) {
          pushFrame(a, function);
          if (stop_) return;
          continue;
        }
        callNative(a, function);
        break;
      }
      case 78: callEntry(a); break;
      case 79:
        waitCounter_ = r[a].asInt();
        frames_.live.pc += 4;
        if (waitCounter_ > 0) return;
        continue;
      case 80: std::memmove(address(r[a].bits), address(r[b].bits), r[c].bits); break;
      case 81: std::memmove(address(r[a].bits), address(r[b].bits), sizeOf(c)); break;
      case 82: std::memset(address(r[a].bits), 0, sizeOf(bx)); break;
      case 83: r[a].setPointer(allocUpper(sizeOf(bx))); break;
      case 84: {
        VMRegister* storage = allocUpper(sizeOf(bx));
        std::memset(storage, 0, sizeOf(bx));
        r[a].setPointer(storage);
        break;
      }
      case 85: releaseUpper(sizeOf(bx)); break;
      case 86: r[a].bits += offsetOf(bx); break;
      case 87: r[a].bits = r[b].bits + offsetOf(c); break;
      case 88: {
        const std::uint64_t bytes = count(r[a].asInt()) * 8;
        VMRegister* storage = allocUpper(bytes);
        std::memset(storage, 0, bytes);
        r[a].setPointer(storage);
        break;
      }
      case 89: r[a].bits += static_cast<std::int64_t>(r[b].asInt()) * 8; break;
      case 90: releaseUpper(count(r[b].asInt()) * 8); break;
      case 91: std::memmove(address(r[a].bits), address(r[b].bits), count(r[c].asInt()) * 8); break;
      case 92: {
        const std::uint64_t bytes = count(r[a].asInt()) * sizeOf(bx);
        VMRegister* storage = allocUpper(bytes);
        std::memset(storage, 0, bytes);
        r[a].setPointer(storage);
        break;
      }
      case 93: r[a].bits += static_cast<std::int64_t>(r[b].asInt()) * r[c].bits; break;
      case 94: releaseUpper(count(r[a].asInt()) * sizeOf(bx)); break;
      case 95: r[a].setInt(floatToInt(r[b].asFloat())); break;
      case 96:
      case 97: r[a].setUint(r[b].asUint()); break;
      case 98: r[a].setUint(floatToUint(r[b].asFloat())); break;
      case 99: r[a].setFloat(static_cast<float>(r[b].asInt())); break;
      case 100: r[a].setFloat(static_cast<float>(r[b].asUint())); break;
      case 101: {
        if (r[a].bits == 0) break;  // null reads as false
        const VMObjectType* wanted = slotType(bx);
        const VMObjectType* type = VMObjectRef::make(address(r[a].bits)).type();
        r[a].setBool(type && (type->hash == wanted->hash || isSubclass(type, wanted)));
        break;
      }
      case 103:
        // Objects live in the collected heap; without one there is no block to give.
        r[a].bits = 0;
        break;
      case 104:
        if (r[a].bits != 0) VMObjectHeader::of(address(r[a].bits))->flags |= load32(k(bx));
        break;
      case 106: {
        const VMObjectType* type = r[b].bits ? VMObjectRef::make(address(r[b].bits)).type() : nullptr;
        r[a].setPointer(type ? type->name : "null");
        break;
      }
      default:
        // 0, 7, 60, 71, 102, 105, 107 and anything above 107: nothing here.
        break;
    }
    // A native reached through an entry or virtual call may have reset the runner.
    if (!frames_.live.pc) return;
    frames_.live.pc += 4;
  }
}

}  // namespace talavm
