#pragma once

namespace talavm {

// How a translated instruction takes its operands: as the instruction says (RK fields decided as it
// runs), both B and C as registers, or B a register and C a pool word copied into the translation.
enum VMOpForm { kFormAlone, kFormRegisters, kFormConstant, kFormCount };

// The interpreter's handlers for translated code, by opcode. forms[1] are comparisons that also take
// the conditional jump on their flag that follows them; a null entry has no such handler.
struct VMOpHandlers {
  const void* forms[2][kFormCount][256];
  // An increment of R[A] whose register the next comparison takes as B and whose jump follows, by
  // the comparison's opcode and form.
  const void* incrementCompareJump[kFormCount][256];
  // A multiplication (int, float) in the form given whose result the next instruction adds to a
  // register: the add's record holds the byte offset of that register.
  const void* multiplyAdd[2][kFormCount];
  const void* unverified;  // a position no verified function reaches
};

}  // namespace talavm
