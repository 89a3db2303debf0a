/*
 * Turns a function's code into text, one instruction per line. Each four-byte word is read as
 * opcode, A, B and C, with Bx formed as B + C·256 and sBx as Bx read as a signed 16-bit value.
 * opcodeInfo supplies the name and operand format, and rk renders B and C for the RK and SK
 * formats against the constant pool. Each line starts with the instruction's index (byte offset /
 * 4), right-aligned in four places, and trailing bytes that do not fill a word are not printed.
 */
#include "support/archive/Disassembler.h"

#include <cstdio>

#include "support/archive/OpcodeTable.h"

namespace talatest {

namespace {

// Both values are passed as unsigned long long, so one helper serves patterns with one or two
// conversions; text longer than 63 characters is cut off by snprintf.
std::string format(const char* pattern, uint64_t a, uint64_t b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return text;
}

// A register, or a constant of the pool with its value when the pool has it.
std::string rk(uint32_t x, const std::vector<uint8_t>& constants, bool text) {
  // Below 128 the operand is a register; from 128 on it indexes 4-byte pool slots, so 130 gives
  // byte offset 8.
  if (x < 128) return format("r%llu", x);
  const uint32_t offset = (x - 128) * 4;
  if (text) {
    std::string shown = format("k+%llu", offset);
    if (offset < constants.size()) {
      shown += " \"";
      // A text constant runs to its first zero byte or to the end of the pool, whichever comes
      // first.
      for (size_t i = offset; i < constants.size() && constants[i] != 0; ++i)
        shown += static_cast<char>(constants[i]);
      shown += "\"";
    }
    return shown;
  }
  // A number constant is read as 4 little-endian bytes; when the pool ends before them, only the
  // offset is shown.
  if (offset + 4 > constants.size()) return format("k+%llu", offset);
  uint32_t low = 0;
  for (int i = 0; i < 4; ++i) low |= uint32_t{constants[offset + i]} << (8 * i);
  return format("k+%llu=%llu", offset, low);
}

}  // namespace

std::string disassemble(const std::vector<uint8_t>& code, const std::vector<uint8_t>& constants) {
  std::string out;
  for (size_t at = 0; at + 4 <= code.size(); at += 4) {
    const uint8_t op = code[at];
    const uint32_t a = code[at + 1];
    const uint32_t b = code[at + 2];
    const uint32_t c = code[at + 3];
    const uint32_t bx = b | c << 8;
    const int sbx = static_cast<int16_t>(bx);
    out += format("%4llu  ", at / 4);
    const OpcodeInfo* info = opcodeInfo(op);
    if (!info) {
      // An unknown opcode still takes its four bytes and a line, so the indexes of later
      // instructions stay right.
      out += format("(op %llu, skipped)\n", op);
      continue;
    }
    out += info->name;
    out += ' ';
    switch (info->format) {
      case OperandFormat::kNone:
        break;
      case OperandFormat::kA:
        out += format("r%llu", a);
        break;
      case OperandFormat::kB:
        out += format("r%llu", b);
        break;
      case OperandFormat::kAB:
        out += format("r%llu, r%llu", a, b);
        break;
      case OperandFormat::kABC:
        out += format("r%llu, r%llu", a, b) + format(", %llu", c);
        break;
      case OperandFormat::kABCrk:
      case OperandFormat::kABCsk: {
        const bool text = info->format == OperandFormat::kABCsk;
        out += format("r%llu, ", a) + rk(b, constants, text) + ", " + rk(c, constants, text);
        break;
      }
      case OperandFormat::kABx:
        out += format("r%llu, %llu", a, bx);
        break;
      case OperandFormat::kBx:
        out += format("%llu", bx);
        break;
      case OperandFormat::kAsBx:
        // The jump target is the instruction's own index plus sBx: at index 5 with sBx -3 this
        // prints "-> 2".
        out += format("r%llu, -> %llu", a, static_cast<uint64_t>(static_cast<int64_t>(at / 4) + sbx));
        break;
      case OperandFormat::kSBx:
        out += format("-> %llu", static_cast<uint64_t>(static_cast<int64_t>(at / 4) + sbx));
        break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace talatest
