/*
 * Turns checked operations into instruction words and constants into pool bytes. CodeBuilder looks
 * up each opcode's operand format in the opcode table before appending a word, records each jump
 * with its label id, and only in code() patches the signed distances into the upper 16 bits and
 * writes the words out little-endian. ConstantPool appends 4-aligned constants to a module's byte
 * vector that it holds by reference, and maps offsets within the first 512 bytes to operand bytes
 * 128 to 255. Every misuse throws std::logic_error.
 */
#include "support/archive/CodeBuilder.h"

#include <cstring>
#include <stdexcept>

#include "support/archive/OpcodeTable.h"

namespace talatest {

namespace {

// All builder errors go through here with the class name as prefix; it never returns, so callers
// need nothing after it.
[[noreturn]] void misuse(const std::string& what) {
  throw std::logic_error("CodeBuilder: " + what);
}

OperandFormat formatOf(talavm::VMOpcode op) {
  const OpcodeInfo* info = opcodeInfo(op);
  // An opcode missing from the table is rejected before any word is emitted.
  if (!info) misuse("no opcode " + std::to_string(op));
  return info->format;
}

}  // namespace

// Pads with zeros to a multiple of 4 before copying, so after a 3-byte text at 0 the next constant
// starts at 4; the return value is where the data begins.
uint32_t ConstantPool::append(const void* data, size_t size) {
  while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  const auto at = static_cast<uint32_t>(bytes_.size());
  bytes_.resize(bytes_.size() + size);
  std::memcpy(bytes_.data() + at, data, size);
  return at;
}

uint32_t ConstantPool::u32(uint32_t value) {
  const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  return append(bytes, 4);
}

// Eight bytes, low byte first, even when the value fits in 32 bits.
uint32_t ConstantPool::word(uint64_t value) {
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return append(bytes, 8);
}

// The terminating NUL is copied too, so "abc" takes 4 bytes.
uint32_t ConstantPool::text(const std::string& value) {
  return append(value.c_str(), value.size() + 1);
}

// UTF-16 code units, low byte first, followed by a two-byte zero terminator.
uint32_t ConstantPool::wtext(const std::u16string& value) {
  std::vector<uint8_t> bytes;
  for (char16_t unit : value) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return append(bytes.data(), bytes.size());
}

// The float's bit pattern is zero-extended to an 8-byte word, so its upper four bytes are 0.
uint8_t ConstantPool::kFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return operand(word(bits));
}

uint8_t ConstantPool::operand(uint32_t offset) {
  // Offsets must be multiples of 4 up to 508: 0 gives 128, 8 gives 130, and 508 gives 255, the
  // largest byte.
  if (offset % 4 != 0 || offset > 508) misuse("constant at " + std::to_string(offset) + " is not an operand");
  return static_cast<uint8_t>(128 + offset / 4);
}

uint8_t CodeBuilder::r(uint32_t index) {
  // Indexes of 128 and up would be operand bytes that name constants.
  if (index >= 128) misuse("register " + std::to_string(index) + " reads as a constant");
  return static_cast<uint8_t>(index);
}

CodeBuilder::Label CodeBuilder::label() {
  labels_.push_back(-1);
  return Label{static_cast<uint32_t>(labels_.size() - 1)};
}

CodeBuilder& CodeBuilder::bind(Label label) {
  // at() throws for an id that label() did not make; binding the same label again moves it.
  labels_.at(label.id) = words_.size();
  return *this;
}

CodeBuilder& CodeBuilder::op(talavm::VMOpcode op, uint8_t a, uint8_t b, uint8_t c) {
  switch (formatOf(op)) {
    case OperandFormat::kABx:
    case OperandFormat::kBx:
    case OperandFormat::kAsBx:
    case OperandFormat::kSBx:
      // Formats with a 16-bit field are refused here; misuse throws, so nothing falls through into
      // default.
      misuse(std::string(opcodeInfo(op)->name) + " takes Bx or a label");
    default:
      break;
  }
  return raw(instruction(op, a, b, c));
}

CodeBuilder& CodeBuilder::opBx(talavm::VMOpcode op, uint8_t a, uint16_t bx) {
  const OperandFormat format = formatOf(op);
  if (format != OperandFormat::kABx && format != OperandFormat::kBx) {
    misuse(std::string(opcodeInfo(op)->name) + " takes no Bx");
  }
  return raw(instructionBx(op, a, bx));
}

CodeBuilder& CodeBuilder::jump(talavm::VMOpcode op, uint8_t a, Label target) {
  const OperandFormat format = formatOf(op);
  if (format != OperandFormat::kAsBx && format != OperandFormat::kSBx) {
    misuse(std::string(opcodeInfo(op)->name) + " is no jump");
  }
  // The jump's index is recorded before its word is appended, and the word goes out with B and C
  // zero until code() fills in the distance.
  jumps_.push_back({size(), target.id});
  return raw(instruction(op, a));
}

CodeBuilder& CodeBuilder::raw(uint32_t word) {
  words_.push_back(word);
  return *this;
}

std::vector<uint8_t> CodeBuilder::code() const {
  // Works on a copy, so code() can be called again after more instructions are added.
  std::vector<uint32_t> words = words_;
  for (const Jump& jump : jumps_) {
    const int64_t target = labels_.at(jump.label);
    if (target < 0) misuse("label " + std::to_string(jump.label) + " is not bound");
    // A jump at index 5 to a label bound at 2 gives -3, stored as 0xFFFD in bits 16 to 31; op and
    // A in the low 16 bits are kept.
    const int64_t distance = target - jump.at;  // in instructions, from the jump itself
    if (distance < INT16_MIN || distance > INT16_MAX) misuse("jump too far");
    words[jump.at] = (words[jump.at] & 0xFFFFu) | static_cast<uint32_t>(static_cast<uint16_t>(distance))
                                                      << 16;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(words.size() * 4);
  for (uint32_t word : words) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
  }
  return bytes;
}

}  // namespace talatest
