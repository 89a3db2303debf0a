#pragma once

namespace talavm {

class VMFunction;
class VMModule;

// A function and, for script code, its module; copied freely.
struct VMFunctionRef {
  VMFunction* function = nullptr;
  VMModule* module = nullptr;

  bool isValid() const { return function != nullptr; }
};

}  // namespace talavm
