#pragma once

#include <cstdint>

#include "talavm/VMFunctionRef.h"
#include "talavm/VMObjectRef.h"

namespace talavm {

class VMCallContext;
class VMCore;
class VMRunner;

// The family of native state machines that scripts drive.
class IStateChanger {
 public:
  virtual ~IStateChanger() = default;
};

// "Tala.StateChangerClass": a state machine whose states are script struct types. A state's data is
// a value of its type kept in one half of the changer's data block; its behaviour is the struct's
// methods, found by name: "onStart()" on entry, "onEnd()" on exit and the per-frame procs whose
// method names the owner sets by index. A requested state ("setNextState") is entered at the next
// "changeStateIfPossible", which runs the old state's onEnd, the callback object's onStateChanged and
// the new state's onStart on the changer's own runner. The native data lives in the changer's script
// object, so the collector scans the callback object and the data block through it.
class StateChangerClass : public IStateChanger {
 public:
  static constexpr std::int32_t kStateBuffSizeDefault = 128;
  static constexpr std::uint32_t kDefaultRegisters = 256;
  static constexpr std::uint32_t kNameCapacity = 512;
  static constexpr std::uint32_t kProcNameCapacity = 24;

  struct ProcEntry {
    char name[kProcNameCapacity];  // empty: no proc
    VMFunctionRef function;        // resolved at each state entry
  };

  // Built in the payload of the script object in slot 0 of the constructor's call. A negative
  // count or size is reported on the calling runner and taken as 0 (the default register count for
  // the registers).
  StateChangerClass(VMCallContext* context, std::int32_t procCount,
                    std::int32_t stateBuffSize = kStateBuffSizeDefault,
                    std::int32_t registerCount = static_cast<std::int32_t>(kDefaultRegisters));
  // Empties the function references and gives back the proc table; the finalizer has destroyed the
  // runner and freed the data block before.
  ~StateChangerClass() override;
  StateChangerClass(const StateChangerClass&) = delete;
  StateChangerClass& operator=(const StateChangerClass&) = delete;

  // "void ~this()": the runner and the data block go, then the native data. onEnd is not called.
  void finalize();

  // Proc i's method name, cut to 23 characters; it takes effect at the next state entry. An index
  // outside the table is reported on the calling runner (to the VM when `context` is null).
  void setProc(std::int32_t index, const char* name, VMCallContext* context);
  // Enters the pending state, if there is one.
  void changeStateIfPossible();
  // Runs proc i of the current state; an empty or unresolved entry runs nothing. An index outside
  // the table is reported on the calling runner (to the VM when `context` is null).
  void proc(std::int32_t index, VMCallContext* context);
  void procAndChangeStatus(std::int32_t index, VMCallContext* context);
  // The names, or null when there is none.
  const char* currentStateName() const { return currentName_[0] ? currentName_ : nullptr; }
  const char* nextStateName() const { return nextName_[0] ? nextName_ : nullptr; }
  bool hasNextState() const { return nextName_[0] != '\0'; }
  // Requests the state named in slot 1 with the data whose address slot 2 holds.
  void setNextState(VMCallContext* context);
  // Requests a state: the name is copied and the data, sized by the named struct type, goes into the
  // half that is not current.
  void setNextState(const char* name, const void* data, VMCallContext* context);
  // The generic form: the state's type argument in slots 1 and 2, the data's address in slot 3.
  void setNextStateOfType(VMCallContext* context);
  // The callback object in slot 1; its class's "onStateChanged()" is looked up silently.
  void setCallback(VMCallContext* context);
  static std::int32_t stateBuffSizeDefault() { return kStateBuffSizeDefault; }

  // The byte size of the struct type named, or 0 after a report.
  std::uint64_t stateTypeSize(const char* name, VMCallContext* context) const;

  VMRunner* runner() const { return runner_; }
  std::uint64_t stateBuffSize() const { return stateBuffSize_; }
  std::uint32_t bufferIndex() const { return bufferIndex_; }
  // The data of the current state, and the half that receives the next state's data.
  std::uint8_t* currentData() const { return half(bufferIndex_); }
  std::uint8_t* nextData() const { return half(bufferIndex_ ^ 1); }
  std::uint32_t procCount() const { return procCount_; }
  const ProcEntry& procEntry(std::uint32_t index) const { return procs_[index]; }
  VMObjectRef callback() const { return callback_; }
  VMFunctionRef onStateChanged() const { return onStateChanged_; }

 private:
  std::uint8_t* half(std::uint32_t index) const { return data_ ? data_ + index * stateBuffSize_ : nullptr; }
  bool checkProcIndex(const char* member, std::int32_t index, VMCallContext* context) const;
  void switchState();
  void endState();
  // Runs the current state's method "m()" with the current half, when the state has one.
  void callStateMethod(const char* method);
  void runWithCurrentData(VMFunctionRef function);

  VMCore* vm_;
  VMRunner* runner_;
  std::uint64_t stateBuffSize_;
  std::uint8_t* data_;
  std::uint32_t bufferIndex_ = 0;
  VMObjectRef callback_;
  VMFunctionRef onStateChanged_;
  char currentName_[kNameCapacity] = {};
  char nextName_[kNameCapacity] = {};
  std::uint32_t procCount_;
  ProcEntry* procs_;
};

// Registers "Tala.StateChangerClass".
void registerStateChangerClass(VMCore& vm);

}  // namespace talavm
