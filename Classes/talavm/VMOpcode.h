#pragma once

#include <cstdint>

namespace talavm {

// The opcodes of compiled script code, byte 0 of every instruction. R is a register of the live
// frame, K the constant pool, RK a register below 128 or else a word of the pool's first 128, SK the
// same for text addresses, and "slot" an import slot of the frame's module. 0 and every code above
// kOpLast do nothing, as do the four fillers.
enum VMOpcode : std::uint8_t {
  kOpLoadNull = 1,           // A: R[A] = 0
  kOpLoadTrue = 2,           // A: R[A] = 1
  kOpLoadConst = 3,          // A Bx: R[A] = u32 at K[Bx]
  kOpLoadConstAddress = 4,   // A Bx: R[A] = &K[Bx]
  kOpMove = 5,               // A B: R[A] = R[B]
  kOpMovePair = 6,           // A B C: R[A] = RK(B), R[A+1] = RK(C)
  kOpNop7 = 7,
  kOpGetVariable = 8,        // A Bx: R[A] = storage of the variable of slot Bx
  kOpLoad32 = 9,             // A B: R[A].u32 = *(u32*)R[B]
  kOpLoad32Member = 10,      // A B C: ... at R[B] + offset of slot C
  kOpLoad64 = 11,            // A B
  kOpLoad64Member = 12,      // A B C
  kOpSizeOf = 13,            // A Bx: R[A] = size of slot Bx
  kOpLoadFunction = 14,      // A Bx: R[A] = function of slot Bx
  kOpLoadType = 15,          // A Bx: R[A] = type of slot Bx
  kOpLoad64Alt = 16,         // A B: as kOpLoad64
  kOpStore32 = 17,           // A B: *(u32*)R[A] = R[B].u32
  kOpStore32Member = 18,     // A B C
  kOpStore64 = 19,           // A B
  kOpStore64Member = 20,     // A B C
  kOpSetVariable = 21,       // A Bx
  kOpAddInt = 22,            // A B C, 32-bit, B and C are RK
  kOpSubInt = 23,
  kOpMulInt = 24,
  kOpDivInt = 25,
  kOpModInt = 26,
  kOpMulUint = 27,
  kOpDivUint = 28,
  kOpModUint = 29,
  kOpIncInt = 30,            // A
  kOpDecInt = 31,            // A
  kOpNegInt = 32,            // A B
  kOpAddFloat = 33,          // A B C, RK
  kOpSubFloat = 34,
  kOpMulFloat = 35,
  kOpDivFloat = 36,
  kOpIncFloat = 37,          // A
  kOpDecFloat = 38,          // A
  kOpNegFloat = 39,          // A B
  kOpLtInt = 40,             // A B C, RK; bool result
  kOpLeInt = 41,
  kOpLtUint = 42,
  kOpLeUint = 43,
  kOpEqInt = 44,
  kOpNeInt = 45,
  kOpLtFloat = 46,
  kOpLeFloat = 47,
  kOpEqFloat = 48,
  kOpNeFloat = 49,
  kOpLtZero = 50,            // A B
  kOpLeZero = 51,            // A B
  kOpEqBool = 52,            // A B C, RK
  kOpNeBool = 53,
  kOpEqRef = 54,             // A B C, registers, 64 bits
  kOpNeRef = 55,
  kOpEqString = 56,          // A B C, SK
  kOpNeString = 57,
  kOpEqWString = 58,
  kOpNeWString = 59,
  kOpNop60 = 60,
  kOpAnd = 61,               // A B C, RK
  kOpOr = 62,
  kOpXor = 63,
  kOpBitNot = 64,            // A B
  kOpNotBool = 65,           // A B
  kOpShiftLeft = 66,         // A B C, RK
  kOpShiftRight = 67,
  kOpJump = 68,              // sBx, in instructions from this one
  kOpJumpIf = 69,            // A sBx
  kOpJumpIfNot = 70,         // A sBx
  kOpNop71 = 71,
  kOpReturn = 72,
  kOpCall = 73,              // A Bx: script function of slot Bx, window at R[A]
  kOpCallNative = 74,        // A Bx: native function of slot Bx, window at R[A]
  kOpCallNative2 = 75,
  kOpCallNative3 = 76,
  kOpCallVirtual = 77,       // A B C: base type R[B], C = selector << 1 | result slot
  kOpCallEntry = 78,         // A: the runner's entry function, window at R[A]
  kOpWait = 79,              // A: wait R[A] frames
  kOpCopyBytes = 80,         // A B C: copy R[C] bytes from R[B] to R[A]
  kOpCopySized = 81,         // A B C: copy size of slot C bytes
  kOpZeroSized = 82,         // A Bx
  kOpAllocUpper = 83,        // A Bx
  kOpAllocUpperZeroed = 84,  // A Bx
  kOpReleaseUpper = 85,      // Bx
  kOpAddOffset = 86,         // A Bx: R[A] += offset of slot Bx
  kOpMemberAddress = 87,     // A B C: R[A] = R[B] + offset of slot C
  kOpAllocWords = 88,        // A
  kOpIndexWords = 89,        // A B
  kOpReleaseWords = 90,      // B
  kOpCopyWords = 91,         // A B C
  kOpAllocElements = 92,     // A Bx
  kOpIndexElements = 93,     // A B C
  kOpReleaseElements = 94,   // A Bx
  kOpFloatToInt = 95,        // A B
  kOpIntToUint = 96,
  kOpUintToInt = 97,
  kOpFloatToUint = 98,
  kOpIntToFloat = 99,
  kOpUintToFloat = 100,
  kOpIs = 101,               // A Bx: bool R[A] = R[A] is the type of slot Bx
  kOpNop102 = 102,
  kOpNew = 103,              // A Bx: a new object of the type of slot Bx
  kOpSetHeaderFlags = 104,   // A Bx: header flags of R[A] |= u32 at K[Bx]
  kOpDelete = 105,           // A
  kOpTypeName = 106,         // A B: R[A] = name of the type of R[B], or "null"
  kOpEnumName = 107,         // A Bx: R[A] = name of the entry of value R[A] of the enum imported as Bx
  kOpLast = kOpEnumName,
};

}  // namespace talavm
