#pragma once

#include "nobj/Script.h"

namespace talavm {
class VMCallContext;
class VMCore;
}  // namespace talavm

namespace module {

// The character's script runner on its own ("Module.Script"): nothing advances it but its owner's
// "update()".
class Script final : private nobj::Script::Holder {
public:
  // A runner on the VM of the calling runner.
  static Script* New(talavm::VMCallContext* context);
  // A runner deleted by the script code it runs is destroyed when its running call returns. Null does
  // nothing.
  static void Delete(Script* script);

  explicit Script(talavm::VMCore* vm) : script_(vm, this) {}

  nobj::Script& script() { return script_; }

private:
  void scriptReturned() override;

  nobj::Script script_;
  bool deletePending_ = false;
};

}  // namespace module
