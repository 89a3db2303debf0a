#pragma once

#include <cstdint>
#include <vector>

namespace talavm {

class VMFunction;
class VMModule;

// Why a function's code was refused: what is wrong and the byte offset, from the code block's first
// byte, of the instruction that does it.
struct VMCodeFault {
  const char* what = nullptr;
  std::uint32_t at = 0;
};

// Compiled code comes from a file. A function is sound when every instruction that can run stays
// inside its module image and its register window: jump targets and fallthroughs inside the image,
// constant operands inside the pool (which ends where the image ends), import operands below the
// import count, register operands below the function's register count, and no op 78 (the runner keeps
// that one for its own pending entry). Raw addresses that the code computes at run time stay trusted.
bool verifyFunctionCode(const VMModule* module, const VMFunction* function, VMCodeFault* fault);

// Verifies every script function of the module, reports each refused one and marks it so that it is
// never entered. Answers the number of functions refused. With `reached`, the image offset of every
// instruction that a sound function can run is added to it (a position may appear more than once).
std::uint32_t verifyModuleCode(VMModule* module, std::vector<std::uint64_t>* reached = nullptr);

}  // namespace talavm
