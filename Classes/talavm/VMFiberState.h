#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMFunctionRef.h"
#include "talavm/VMObjectRef.h"

namespace talavm {

class VMCallContext;
class VMCore;
class VMRunner;
struct VMTypeArg;

// The native data of a "Tala.FiberState" object: a state machine whose states are the entries of the
// enum "State" inside the bound object's class, each with a method "state" + entry name run as a
// coroutine on the machine's own runner. "changeState" asks for a state, "preUpdate" switches (giving
// an ending state that takes the Context one last step), "update" advances the current state's method.
class VMFiberState {
 public:
  static constexpr std::uint32_t kDefaultRegisters = 128;

  // "Tala.FiberState.Context": bit 0 tells a state method that its state is ending.
  struct Context {
    std::uint8_t bits;
    bool isStateEnd() const { return (bits & 1) != 0; }
  };

  enum StateKind : std::uint32_t {
    kStatePlain = 0,        // "stateX()"
    kStateWithContext = 1,  // "stateX(const ref Tala.FiberState.Context)"
  };
  struct StateEntry {
    std::uint32_t kind;
    VMFunctionRef function;  // empty for a slot never filled
  };
  // Fixed at construction, indexed by the state number; from the runner allocator.
  struct StateTable {
    IAllocator* allocator;
    std::uint32_t count;
    StateEntry* data;
  };

  // Builds the state table from the class `type`; a failure is reported and leaves no table. The
  // object is bound afterwards.
  VMFiberState(VMCallContext* context, const VMTypeArg& type, std::uint32_t registers);
  ~VMFiberState();
  VMFiberState(const VMFiberState&) = delete;
  VMFiberState& operator=(const VMFiberState&) = delete;

  void bind(VMObjectRef object) { object_ = object; }
  // Asks for state `state`; nothing runs until the next preUpdate.
  void changeState(std::int32_t state);
  // Switches when a state was asked for.
  void preUpdate();
  // One step of the current state's method.
  void update();
  std::int32_t stateIndex() const { return state_; }

  std::int32_t leavingState() const { return leaving_; }
  bool switchPending() const { return switchPending_; }
  const StateTable* table() const { return table_; }
  VMObjectRef object() const { return object_; }
  VMRunner* runner() const { return runner_; }

 private:
  void buildTable(VMCallContext* context, const VMTypeArg& type);
  void switchState();
  // The entry of a state, or null for a state outside the table.
  const StateEntry* entry(std::int32_t state) const;

  VMRunner* runner_;
  VMObjectRef object_;
  std::int32_t state_ = -1;
  std::int32_t leaving_ = -1;
  bool switchPending_ = false;
  StateTable* table_ = nullptr;
  Context context_{0};
};

static_assert(sizeof(VMFiberState) == 48, "the registered native size of Tala.FiberState");

// Registers "Tala.FiberState" and its "Tala.FiberState.Context".
void registerFiberState(VMCore& vm);

}  // namespace talavm
