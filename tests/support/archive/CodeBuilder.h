#pragma once

// Builds the code block of one script function instruction by instruction, the way the compiler
// emits it: operands checked against each opcode's format, jumps to labels resolved at the end, and
// constants placed in the module's constant pool, where the first 128 words can also stand in RK and
// SK operands.

#include <cstdint>
#include <string>
#include <vector>

#include "talavm/VMOpcode.h"

namespace talatest {

// The constant pool of one module (ModuleDef::constants). Every constant starts at a multiple of 4.
class ConstantPool {
 public:
  explicit ConstantPool(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  // Each returns the constant's byte offset (the Bx of ops 3, 4 and 104).
  uint32_t u32(uint32_t value);
  uint32_t word(uint64_t value);  // 8 bytes: what an RK operand reads
  uint32_t text(const std::string& value);
  uint32_t wtext(const std::u16string& value);

  // RK operands: the constant as a word of the pool (128 + offset / 4).
  uint8_t kInt(int32_t value) { return operand(word(static_cast<uint32_t>(value))); }
  uint8_t kUint(uint32_t value) { return operand(word(value)); }
  uint8_t kFloat(float value);
  uint8_t kWord(uint64_t value) { return operand(word(value)); }
  // SK operands: texts stored in the pool.
  uint8_t kText(const std::string& value) { return operand(text(value)); }
  uint8_t kWText(const std::u16string& value) { return operand(wtext(value)); }

  // The RK or SK operand of a constant offset; only the first 512 bytes of a pool can be named so.
  static uint8_t operand(uint32_t offset);

 private:
  uint32_t append(const void* data, size_t size);

  std::vector<uint8_t>& bytes_;
};

class CodeBuilder {
 public:
  struct Label {
    uint32_t id;
  };

  // A register operand (below 128, so that it is never read as a constant).
  static uint8_t r(uint32_t index);

  Label label();
  // The label names the next instruction emitted.
  CodeBuilder& bind(Label label);

  // Formats A, B, AB, ABC (registers, slots, RK or SK operands) and none.
  CodeBuilder& op(talavm::VMOpcode op, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0);
  // Formats ABx and Bx: a constant offset or an import slot index.
  CodeBuilder& opBx(talavm::VMOpcode op, uint8_t a, uint16_t bx);
  // Ops 68 to 70 to a label (A is not read by op 68).
  CodeBuilder& jump(talavm::VMOpcode op, uint8_t a, Label target);
  // Any word at all, such as the codes that no opcode has.
  CodeBuilder& raw(uint32_t word);

  CodeBuilder& ret() { return op(talavm::kOpReturn); }

  // The instructions, without the code head (FunctionDef::code); every used label must be bound.
  std::vector<uint8_t> code() const;
  // Instructions emitted so far.
  uint32_t size() const { return static_cast<uint32_t>(words_.size()); }

 private:
  struct Jump {
    uint32_t at;
    uint32_t label;
  };

  std::vector<uint32_t> words_;
  std::vector<int64_t> labels_;  // instruction index, -1 while unbound
  std::vector<Jump> jumps_;
};

// One instruction word: op, A, B, C; Bx in place of B and C.
constexpr uint32_t instruction(uint8_t op, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0) {
  return op | uint32_t{a} << 8 | uint32_t{b} << 16 | uint32_t{c} << 24;
}
constexpr uint32_t instructionBx(uint8_t op, uint8_t a, uint16_t bx) {
  return op | uint32_t{a} << 8 | uint32_t{bx} << 16;
}

}  // namespace talatest
