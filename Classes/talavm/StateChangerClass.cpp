/*
 * Implements the script state machine whose states are script struct types. The constructor
 * creates a private runner, a data block split into two halves of stateBuffSize bytes, and a
 * zeroed table of named procs. setNextState records a name and copies the state's data into the
 * half not in use. switchState, reached through changeStateIfPossible, ends the current state with
 * onEnd and the callback's onStateChanged. It then flips bufferIndex_ so the copied data becomes
 * current, re-resolves every proc as "State.proc()" and runs onStart. finalize must run before the
 * destructor: it destroys the runner and the data block, then the destructor gives back the proc
 * table.
 */
#include "talavm/StateChangerClass.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "talavm/CString.h"
#include "talavm/FormatMessage.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"

namespace talavm {

namespace {

using MethodName = char[StateChangerClass::kNameCapacity];

// "State.method()"; false when it does not fit, so that a cut name never reaches another function.
bool composeMethodName(MethodName& out, const char* state, const char* method) {
  // snprintf returns the length it wanted, not what it wrote: with the 512-byte buffer a
  // 520-character result returns 520 and leaves a cut string, so the check refuses it. A negative
  // return means an output error.
  const int length = std::snprintf(out, sizeof out, "%s.%s()", state, method);
  return length >= 0 && static_cast<std::size_t>(length) < sizeof out;
}

void report(VMMessageContext msgctx, const MessageText& text) {
  reportError(kMessageError, text.c_str(), msgctx);
}

// A negative constructor argument is reported and replaced.
std::int32_t checkedSize(VMCallContext* context, const char* what, std::int32_t value,
                         std::int32_t fallback) {
  // Zero passes unchanged; only negatives are reported and replaced.
  if (value >= 0) return value;
  report(context->messageContext(),
         formatMessage("StateChangerClass.this(): %s(%d) is negative", what, value));
  return fallback;
}

}  // namespace

StateChangerClass::StateChangerClass(VMCallContext* context, std::int32_t procCount,
                                     std::int32_t stateBuffSize, std::int32_t registerCount)
    : vm_(context->runner()->vm()) {
  // A negative register count falls back to kDefaultRegisters, 256.
  const auto registers = static_cast<std::uint32_t>(
      checkedSize(context, "registerCount", registerCount, static_cast<std::int32_t>(kDefaultRegisters)));
  runner_ = VMRunner::create(vm_, registers);
  stateBuffSize_ = static_cast<std::uint64_t>(checkedSize(context, "stateBuffSize", stateBuffSize, 0));
  // Twice the size: one half for the current state's data and one for the next. With the default
  // 128 the block is 256 bytes, with the current half at offset 0 or 128.
  data_ = static_cast<std::uint8_t*>(gcAllocFor(context, stateBuffSize_ * 2, nullptr, kObjectScoped));
  if (!data_) stateBuffSize_ = 0;  // every state with data is then refused as too large
  procCount_ = static_cast<std::uint32_t>(checkedSize(context, "procCount", procCount, 0));
  // The entries come from the allocator's zeroed array, so every name starts empty and no proc
  // runs until setProc names it.
  procs_ = allocateZeroed<ProcEntry>(vm_->runnerAllocator(), procCount_);
  // With the count at 0, every index check fails instead of reaching a null table.
  if (!procs_) procCount_ = 0;
  // The runner's registers are reachable exactly while this changer's script object is.
  if (runner_) runner_->setOwner(VMObjectRef::fromNative(this));
}

StateChangerClass::~StateChangerClass() {
  // Each function reference is emptied before the table's memory goes back to the runner
  // allocator.
  for (std::uint32_t i = 0; i < procCount_; ++i) procs_[i].function = {};
  // An object created without its constructor holds zeros: nothing to give back.
  if (procs_) freeArray(vm_->runnerAllocator(), procs_);
  procs_ = nullptr;
  onStateChanged_ = {};
}

void StateChangerClass::finalize() {
  // Runner first, then the data block, both nulled before the destructor runs on the same storage.
  VMRunner::destroy(runner_);
  runner_ = nullptr;
  if (data_) vm_->gcFree(data_);
  data_ = nullptr;
  // Not a virtual call: the payload of an object created without its constructor has no vtable.
  this->StateChangerClass::~StateChangerClass();
}

bool StateChangerClass::checkProcIndex(const char* member, std::int32_t index, VMCallContext* context) const {
  // A negative index fails the first test before the unsigned cast, so -1 cannot wrap into a large
  // index.
  if (index >= 0 && static_cast<std::uint32_t>(index) < procCount_) return true;
  // Native code may call without a call context: the report then goes to the VM.
  const VMMessageContext msgctx = context ? context->messageContext() : VMMessageContext{nullptr, vm_};
  report(msgctx, formatMessage("StateChangerClass.%s(%d): index out of range (procs: %u)", member, index, procCount_));
  return false;
}

void StateChangerClass::setProc(std::int32_t index, const char* name, VMCallContext* context) {
  if (!checkProcIndex("setProc", index, context)) return;
  // A null name stores the empty name, which leaves the proc unresolved from the next state entry
  // on.
  strCopyBounded(procs_[index].name, name ? name : "", kProcNameCapacity);
}

void StateChangerClass::changeStateIfPossible() {
  if (hasNextState()) switchState();
}

void StateChangerClass::proc(std::int32_t index, VMCallContext* context) {
  if (!checkProcIndex("proc", index, context)) return;
  runWithCurrentData(procs_[index].function);
}

void StateChangerClass::procAndChangeStatus(std::int32_t index, VMCallContext* context) {
  // Changing both before and after lets a state requested by the proc itself be entered in this
  // same call instead of on the next one.
  changeStateIfPossible();
  proc(index, context);
  changeStateIfPossible();
}

void StateChangerClass::switchState() {
  // onEnd and onStateChanged run while currentName_ and bufferIndex_ still describe the old state,
  // so onEnd receives the old state's half.
  endState();
  strCopyBounded(currentName_, nextName_, kNameCapacity);
  nextName_[0] = '\0';
  // The half that setNextState filled becomes current, and the old state's half becomes the one
  // the next request overwrites.
  bufferIndex_ ^= 1;
  for (std::uint32_t i = 0; i < procCount_; ++i) {
    ProcEntry& entry = procs_[i];
    // Every entry is reset first, so an empty name, a missing runner or an overlong composed name
    // leaves no function from the previous state.
    entry.function = {};
    MethodName name;
    if (entry.name[0] && runner_ && composeMethodName(name, currentName_, entry.name)) {
      entry.function = runner_->findFunction(name);
    }
  }
  callStateMethod("onStart");
}

void StateChangerClass::endState() {
  // Before the first state is entered there is nothing to end and no callback is run.
  if (!currentName_[0]) return;
  callStateMethod("onEnd");
  if (callback_.isValid() && runner_) {
    runner_->setEntryFunction(onStateChanged_);
    // The callback object is the single argument pushed for its class's onStateChanged.
    runner_->pushArg(callback_);
    runner_->run();
  }
  currentName_[0] = '\0';
}

void StateChangerClass::callStateMethod(const char* method) {
  if (!runner_) return;
  MethodName name;
  if (!composeMethodName(name, currentName_, method)) return;
  runner_->setEntryPointOptional(name);
  // When the data block could not be allocated, currentData is null and that null is what the
  // method receives.
  runner_->pushPointer(currentData());
  runner_->run();
}

void StateChangerClass::runWithCurrentData(VMFunctionRef function) {
  if (!runner_) return;
  runner_->setEntryFunction(function);
  runner_->pushPointer(currentData());
  runner_->run();
}

std::uint64_t StateChangerClass::stateTypeSize(const char* name, VMCallContext* context) const {
  VMCore* vm = context->runner()->vm();
  const VMObjectType* type = vm->findTypeByName(name);
  if (!type) {
    report(context->messageContext(), formatMessage("Not found %s", name));
    return 0;
  }
  if (type->kind != kKindStruct) {
    report(context->messageContext(), formatMessage("%s is not a struct", name));
    return 0;
  }
  // A non-positive size becomes 0, which setNextState treats as a state with no data to copy.
  const std::int64_t size = vm->sizeOf(type, false, context->messageContext(), true);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

void StateChangerClass::setNextState(const char* name, const void* data, VMCallContext* context) {
  if (!name) name = "";
  // The first pending request wins; a second one is reported and dropped, and its data is not
  // copied.
  if (hasNextState()) {
    report(context->messageContext(),
           formatMessage("State already setting. new[ %s ] current[ %s ]", name, nextName_));
    return;
  }
  // The name is stored before the size check, so a request refused as too large, or one whose type
  // lookup failed, still counts as pending.
  strCopyBounded(nextName_, name, kNameCapacity);
  const std::uint64_t size = stateTypeSize(nextName_, context);
  // For example, with stateBuffSize_ 128 a 200-byte struct is refused. If the data block was never
  // allocated, stateBuffSize_ is 0, so any state with data is refused.
  if (size > stateBuffSize_) {
    // Reported on the changer's own runner: the caller goes on, the states run nothing from now on.
    report(runner_ ? runner_->messageContext() : VMMessageContext{},
           formatMessage("dataSize(%d) > STATE_BUFF_SIZE(%d)", static_cast<int>(size),
                         static_cast<int>(stateBuffSize_)));
    return;
  }
  // The copy goes into half bufferIndex_ ^ 1: with bufferIndex_ 0 that is data_ + stateBuffSize_.
  // Zero size or null data copies nothing.
  if (size && data) std::memcpy(nextData(), data, size);
}

void StateChangerClass::setNextState(VMCallContext* context) {
  setNextState(context->argString(1), context->regPointer(2), context);
}

void StateChangerClass::setNextStateOfType(VMCallContext* context) {
  // The type argument takes slots 1 and 2, which puts the data address in slot 3.
  const VMTypeArg state = VMTypeArg::read(context, 1);
  if (!state.isStruct()) {
    report(
        context->messageContext(),
        formatMessage("StateChangerClass.setNextState<State>(): %s is not struct", state.typeName().c_str()));
    return;
  }
  setNextState(state.type->name, context->regPointer(3), context);
}

void StateChangerClass::setCallback(VMCallContext* context) {
  // The callback is replaced even by a null object, and onStateChanged_ is cleared first so no
  // earlier class's method survives.
  callback_ = context->argObject(1);
  onStateChanged_ = {};
  if (!callback_.isValid()) return;
  const VMObjectType* type = callback_.type();
  MethodName name;
  if (!type || !composeMethodName(name, type->name, "onStateChanged")) return;
  onStateChanged_.function =
      vm_->findFunction(name, &onStateChanged_.module, context->messageContext(), true);
  // A failed lookup leaves both the function and its module empty, which endState's run then
  // receives.
  if (!onStateChanged_.function) onStateChanged_.module = nullptr;
}

void registerStateChangerClass(VMCore& vm) {
  using S = StateChangerClass;
  constexpr const char* kName = "Tala.StateChangerClass";
  // Each constructor overload below placement-constructs S into the script object's payload of
  // sizeof(S) bytes.
  vm.registerClass(kName, sizeof(S), kTypeFinalizer);
  // Shorter overloads take the declared defaults: stateBuffSize 128 and 256 registers.
  vm.registerMethod(kName, "void this(int)",
                    [](VMCallContext* c) { new (c->regPointer(0)) S(c, c->argInt(1)); });
  vm.registerMethod(kName, "void this(int,int)",
                    [](VMCallContext* c) { new (c->regPointer(0)) S(c, c->argInt(1), c->argInt(2)); });
  vm.registerMethod(kName, "void this(int,int,int)", [](VMCallContext* c) {
    new (c->regPointer(0)) S(c, c->argInt(1), c->argInt(2), c->argInt(3));
  });
  vm.registerMethod(kName, "void setProc(int,string)",
                    [](VMCallContext* c) { invokeMethod(&S::setProc, c); });
  vm.registerMethod(kName, "void changeStateIfPossible()",
                    [](VMCallContext* c) { invokeMethod(&S::changeStateIfPossible, c); });
  vm.registerMethod(kName, "void proc(int)", [](VMCallContext* c) { invokeMethod(&S::proc, c); });
  vm.registerMethod(kName, "void procAndChangeStatus(int)",
                    [](VMCallContext* c) { invokeMethod(&S::procAndChangeStatus, c); });
  vm.registerMethod(kName, "string currentStateName()const",
                    [](VMCallContext* c) { invokeMethod(&S::currentStateName, c); });
  vm.registerMethod(kName, "string nextStateName()const",
                    [](VMCallContext* c) { invokeMethod(&S::nextStateName, c); });
  vm.registerMethod(kName, "bool hasNextState()const",
                    [](VMCallContext* c) { invokeMethod(&S::hasNextState, c); });
  vm.registerMethod(kName, "void setNextState(register)",
                    [](VMCallContext* c) { invokeMethodWithContext(&S::setNextStateOfType, c, false); });
  vm.registerMethod(kName, "void setNextState(string,register)", [](VMCallContext* c) {
    // The cast selects the VMCallContext overload among the two setNextState members.
    invokeMethodWithContext(static_cast<void (S::*)(VMCallContext*)>(&S::setNextState), c, false);
  });
  vm.registerMethod(kName, "void setCallback(object)",
                    [](VMCallContext* c) { invokeMethodWithContext(&S::setCallback, c, false); });
  vm.registerFunction(kName, "int StateBuffSizeDefault()",
                      [](VMCallContext* c) { invokeFunction(&S::stateBuffSizeDefault, c); });
  vm.registerMethod(kName, "void ~this()",
                    [](VMCallContext* c) { static_cast<S*>(c->regPointer(0))->finalize(); });
}

}  // namespace talavm
