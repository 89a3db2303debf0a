#pragma once

#include <cstdint>

#include "nobj/Script.h"
#include "talavm/VMObjectRef.h"

namespace talavm {
class StateChangerClass;
class VMCallContext;
class VMCore;
}  // namespace talavm

namespace nobj {

// A character's state machine: a "Tala.StateChangerClass" object that the archive's
// "NObj.TalaObjectBuilder.CreateStateChangerClass(int)" builds, pinned from construction to
// destruction, with one proc, "procUpdate", that the character runs every frame. The state code may
// delete the holder: as for its script runner (Script::Holder), the holder is told when the outermost
// state switch returns, and a holder deleted meanwhile waits for that.
class StateChanger {
public:
  static constexpr const char* kBuilder = "NObj.TalaObjectBuilder.CreateStateChangerClass(int)";
  static constexpr std::uint32_t kBuilderRegisters = 32;
  static constexpr std::int32_t kProcUpdate = 0;

  explicit StateChanger(talavm::VMCore* vm, Script::Holder* holder = nullptr);
  ~StateChanger();
  StateChanger(const StateChanger&) = delete;
  StateChanger& operator=(const StateChanger&) = delete;

  // Null when the builder is missing or answered no "Tala.StateChangerClass".
  talavm::StateChangerClass* machine() const;
  talavm::VMObjectRef object() const { return machine_; }

  // The script members, forwarded to the machine. "setNextState" and "setCallback" hand it the call
  // itself, so it reads its arguments from the same registers as when a script calls it directly.
  bool hasNextState() const;
  void changeStateIfPossible();
  const char* currentStateName() const;
  void setNextState(talavm::VMCallContext* context);
  void setCallback(talavm::VMCallContext* context);
  // The current state's "procUpdate"; `context` names the caller in reports. Only the character's
  // update phase runs it, and that phase keeps the character alive.
  void procUpdate(talavm::VMCallContext* context);
  // True while changeStateIfPossible runs state code: the changer must outlive the call.
  bool isRunning() const { return runDepth_ > 0; }

private:
  talavm::VMCore* vm_;
  talavm::VMObjectRef machine_;
  Script::Holder* holder_;
  std::int32_t runDepth_ = 0;
};

}  // namespace nobj
