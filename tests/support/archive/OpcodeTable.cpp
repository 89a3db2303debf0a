/*
 * Maps each opcode byte to its printed name and operand format through one constant table indexed
 * by the opcode itself. Entry 0 is a placeholder so that table index and opcode number coincide,
 * and the Nop entries keep their numbers (7, 60, 71, 102) for the same reason. Inserting or
 * removing an entry would shift every later name onto the wrong opcode. The format given for an
 * entry decides how the disassembler splits and prints that instruction's A, B and C bytes, so a
 * wrong format prints wrong operands.
 */
#include "support/archive/OpcodeTable.h"

namespace talatest {

namespace {

using F = OperandFormat;

// clang-format off
constexpr OpcodeInfo kOpcodes[108] = {
    {nullptr, F::kNone},
    {"LoadNull", F::kA}, {"LoadTrue", F::kA}, {"LoadConst", F::kABx}, {"LoadConstAddress", F::kABx},
    {"Move", F::kAB}, {"MovePair", F::kABCrk}, {"Nop7", F::kNone}, {"GetVariable", F::kABx},
    {"Load32", F::kAB}, {"Load32Member", F::kABC}, {"Load64", F::kAB}, {"Load64Member", F::kABC},
    {"SizeOf", F::kABx}, {"LoadFunction", F::kABx}, {"LoadType", F::kABx}, {"Load64Alt", F::kAB},
    {"Store32", F::kAB}, {"Store32Member", F::kABC}, {"Store64", F::kAB}, {"Store64Member", F::kABC},
    {"SetVariable", F::kABx},
    {"AddInt", F::kABCrk}, {"SubInt", F::kABCrk}, {"MulInt", F::kABCrk}, {"DivInt", F::kABCrk},
    {"ModInt", F::kABCrk}, {"MulUint", F::kABCrk}, {"DivUint", F::kABCrk}, {"ModUint", F::kABCrk},
    {"IncInt", F::kA}, {"DecInt", F::kA}, {"NegInt", F::kAB},
    {"AddFloat", F::kABCrk}, {"SubFloat", F::kABCrk}, {"MulFloat", F::kABCrk}, {"DivFloat", F::kABCrk},
    {"IncFloat", F::kA}, {"DecFloat", F::kA}, {"NegFloat", F::kAB},
    {"LtInt", F::kABCrk}, {"LeInt", F::kABCrk}, {"LtUint", F::kABCrk}, {"LeUint", F::kABCrk},
    {"EqInt", F::kABCrk}, {"NeInt", F::kABCrk}, {"LtFloat", F::kABCrk}, {"LeFloat", F::kABCrk},
    {"EqFloat", F::kABCrk}, {"NeFloat", F::kABCrk}, {"LtZero", F::kAB}, {"LeZero", F::kAB},
    {"EqBool", F::kABCrk}, {"NeBool", F::kABCrk}, {"EqRef", F::kABC}, {"NeRef", F::kABC},
    {"EqString", F::kABCsk}, {"NeString", F::kABCsk}, {"EqWString", F::kABCsk}, {"NeWString", F::kABCsk},
    {"Nop60", F::kNone},
    {"And", F::kABCrk}, {"Or", F::kABCrk}, {"Xor", F::kABCrk}, {"BitNot", F::kAB}, {"NotBool", F::kAB},
    {"ShiftLeft", F::kABCrk}, {"ShiftRight", F::kABCrk},
    {"Jump", F::kSBx}, {"JumpIf", F::kAsBx}, {"JumpIfNot", F::kAsBx}, {"Nop71", F::kNone},
    {"Return", F::kNone}, {"Call", F::kABx}, {"CallNative", F::kABx}, {"CallNative2", F::kABx},
    {"CallNative3", F::kABx}, {"CallVirtual", F::kABC}, {"CallEntry", F::kA}, {"Wait", F::kA},
    {"CopyBytes", F::kABC}, {"CopySized", F::kABC}, {"ZeroSized", F::kABx}, {"AllocUpper", F::kABx},
    {"AllocUpperZeroed", F::kABx}, {"ReleaseUpper", F::kBx}, {"AddOffset", F::kABx},
    {"MemberAddress", F::kABC}, {"AllocWords", F::kA}, {"IndexWords", F::kAB}, {"ReleaseWords", F::kB},
    {"CopyWords", F::kABC}, {"AllocElements", F::kABx}, {"IndexElements", F::kABC},
    {"ReleaseElements", F::kABx},
    {"FloatToInt", F::kAB}, {"IntToUint", F::kAB}, {"UintToInt", F::kAB}, {"FloatToUint", F::kAB},
    {"IntToFloat", F::kAB}, {"UintToFloat", F::kAB},
    {"Is", F::kABx}, {"Nop102", F::kNone}, {"New", F::kABx}, {"SetHeaderFlags", F::kABx},
    {"Delete", F::kA}, {"TypeName", F::kAB}, {"EnumName", F::kABx},
};
// clang-format on

}  // namespace

// Codes 0 and 108 to 255 give null, and the disassembler prints those instructions as skipped
// instead of naming them.
const OpcodeInfo* opcodeInfo(uint8_t op) {
  // The range check keeps every uint8_t input inside the 108-entry array; index 0 is excluded even
  // though it exists, since its name is null.
  return op >= 1 && op <= 107 ? &kOpcodes[op] : nullptr;
}

}  // namespace talatest
