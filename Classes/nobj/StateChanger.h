#pragma once

#include <cstdint>

#include "talavm/VMObjectRef.h"

namespace talavm {
class StateChangerClass;
class VMCallContext;
class VMCore;
}  // namespace talavm

namespace nobj {

// A character's state machine: a "Tala.StateChangerClass" object that the archive's
// "NObj.TalaObjectBuilder.CreateStateChangerClass(int)" builds, pinned from construction to
// destruction, with one proc, "procUpdate", that the character runs every frame.
class StateChanger {
public:
  static constexpr const char* kBuilder = "NObj.TalaObjectBuilder.CreateStateChangerClass(int)";
  static constexpr std::uint32_t kBuilderRegisters = 32;
  static constexpr std::int32_t kProcUpdate = 0;

  explicit StateChanger(talavm::VMCore* vm);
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
  // The current state's "procUpdate"; `context` names the caller in reports.
  void procUpdate(talavm::VMCallContext* context);

private:
  talavm::VMCore* vm_;
  talavm::VMObjectRef machine_;
};

}  // namespace nobj
