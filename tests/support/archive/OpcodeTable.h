#pragma once

// Names and operand formats of the VM's opcodes, for building and printing script code in tests.

#include <cstdint>

namespace talatest {

enum class OperandFormat : uint8_t {
  kNone,
  kA,
  kB,  // A is not read
  kAB,
  kABC,    // B and C are registers or slot indexes
  kABCrk,  // B and C are RK operands
  kABCsk,  // B and C are SK operands (texts)
  kABx,
  kBx,  // A is not read
  kAsBx,
  kSBx,
};

struct OpcodeInfo {
  const char* name;
  OperandFormat format;
};

// Opcodes 1 to 107; null for every other code.
const OpcodeInfo* opcodeInfo(uint8_t op);

}  // namespace talatest
