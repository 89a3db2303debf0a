#pragma once

#include "nobj/Script.h"

namespace talavm {
class VMCallContext;
class VMCore;
}  // namespace talavm

namespace module {

// The character's script runner on its own ("Module.Script"): nothing advances it but its owner's
// "update()".
class Script {
public:
  // A runner on the VM of the calling runner.
  static Script* New(talavm::VMCallContext* context);
  // Null does nothing.
  static void Delete(Script* script);

  explicit Script(talavm::VMCore* vm) : script_(vm) {}

  nobj::Script& script() { return script_; }

private:
  nobj::Script script_;
};

}  // namespace module
