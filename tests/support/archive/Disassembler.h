#pragma once

// Prints script code one instruction a line, for failure messages of VM tests.

#include <cstdint>
#include <string>
#include <vector>

namespace talatest {

// `code` is a function's instructions without the code head (FunctionDef::code); with the module's
// constant pool, RK constants are shown with their values.
std::string disassemble(const std::vector<uint8_t>& code, const std::vector<uint8_t>& constants = {});

}  // namespace talatest
