#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMFunction.h"
#include "talavm/VMFunctionRef.h"
#include "talavm/VMMessage.h"
#include "talavm/VMObjectRef.h"
#include "talavm/VMRegister.h"

namespace talavm {

class VMCore;
class VMFunction;
class VMInstanceRequest;
class VMModule;
struct VMOpHandlers;

// One call frame over the runner's registers (absolute register indexes).
struct VMFrame {
  std::uint32_t base;
  std::uint32_t top;         // one past the frame's last register: the next call's window
  std::uint32_t upperLimit;  // first register of the upper area
  const std::uint8_t* pc;    // instruction being executed; null in the base frame
  VMModule* module;          // null in the base frame
  VMFrame* previous;
  VMFrame* next;
};

// The live frame heads the chain of saved frames; `current` is the newest saved one, or the live
// frame itself while no call is in progress. Saved-frame records stay allocated for reuse.
struct VMFrameStack {
  std::uint32_t count;
  VMFrame live;
  VMFrame* current;
};

// A fixed stack of registers, allocated and zeroed once.
struct VMRegisterStack {
  IAllocator* allocator;
  std::uint32_t count;
  VMRegister* registers;
};

// One thread of script execution inside a VMCore: a fixed register stack with call frames over it.
// Native code sets an entry point, pushes the arguments, runs the runner and reads the result; a run
// returns when the call returns, when script code waits or when the runner is stopped, and a runner
// that waited continues where it stopped at its next run.
class VMRunner {
public:
  // The registers come from `allocator`, or from the VM's runner allocator when it is null.
  VMRunner(VMCore* vm, std::uint32_t registerCount, IAllocator* allocator = nullptr);
  // Abandons a suspended call.
  ~VMRunner();
  VMRunner(const VMRunner&) = delete;
  VMRunner& operator=(const VMRunner&) = delete;

  // A runner whose record comes from the VM's runner allocator.
  static VMRunner* create(VMCore* vm, std::uint32_t registerCount, IAllocator* allocator = nullptr);
  static void destroy(VMRunner* runner);

  VMCore* vm() const { return vm_; }
  const VMMessageContext& messageContext() const { return msgctx_; }
  VMRunner* next() const { return next_; }
  VMRunner* previous() const { return previous_; }
  VMObjectRef owner() const { return owner_; }
  // A runner with an owner object is reachable only through that object.
  void setOwner(VMObjectRef owner) { owner_ = owner; }

  // Entry point. A full name is the class name, a point and the declaration from the member name on.
  // Always quiet about a missing name; a script function without export is still reported.
  VMFunctionRef findFunction(const char* fullName);
  // Makes the function the entry point, dropping a call in progress; false for an empty reference.
  bool setEntryFunction(VMFunctionRef function);
  bool setEntryPoint(VMFunctionRef function) { return setEntryFunction(function); }
  // Looks the name up (reporting a missing one) and sets it as entry point.
  bool setEntryPointRequired(const char* fullName);
  // The same, silent about a missing name.
  bool setEntryPointOptional(const char* fullName);
  // A zero-filled collected object of the request's class (a request made in a linked VM), with the
  // class's constructor, when it has one, as the entry point: the caller pushes the object as `this`
  // and runs. Null when the request names no class or the heap is exhausted (after the collector's
  // report).
  VMObjectRef newObject(const VMInstanceRequest& request);

  // Arguments, after the entry point: `this` first, then the declared parameters.
  void pushArg(VMObjectRef object) { pushWord(reinterpret_cast<std::uintptr_t>(object.get())); }
  void pushObject(VMObjectRef object) { pushArg(object); }
  void pushPointer(const void* pointer) { pushWord(reinterpret_cast<std::uintptr_t>(pointer)); }
  void pushWord(std::uint64_t value) {
    if (VMRegister* slot = nextPushSlot()) slot->bits = value;
  }

  // One run. A runner that is already running (a native it called runs it again) is refused with
  // a report that stops it.
  void run();
  // Slot 0 of the entry window: the entry function's result once its call has returned.
  std::uint64_t result() const {
    return frames_.live.top < registers_.count ? registers_.registers[frames_.live.top].bits : 0;
  }
  bool resultBool() const { return (result() & 1) != 0; }
  // No call in progress and no entry pending.
  bool isFinished() const { return frames_.current == &frames_.live && pendingEntry_ == 0; }
  // Drops the call in progress and the pending entry; the stop flag stays.
  void reset();

  // Raised by a level-1 or level-2 report naming this runner; nothing lowers it again.
  void raiseStop() { stop_ = true; }
  bool isStopped() const { return stop_; }
  bool runWhenHalted() const { return runWhenHalted_; }
  void setRunWhenHalted(bool value) { runWhenHalted_ = value; }
  bool deferredMark() const { return deferredMark_; }
  void setDeferredMark(bool value) { deferredMark_ = value; }
  bool isExecuting() const { return executing_; }
  std::int32_t waitCounter() const { return waitCounter_; }
  // Frames that the next runs count down before script code continues.
  void addWait(std::int32_t frames) { waitCounter_ += frames; }
  // The register the next pushed argument takes, and whether an entry call waits for the next run:
  // the collector marks pushed arguments as roots.
  std::uint32_t pushIndex() const { return pushIndex_; }
  bool hasPendingEntry() const { return pendingEntry_ != 0; }

  // Frames and registers, for the interpreter and for natives that call natives directly.
  std::uint32_t registerCount() const { return registers_.count; }
  std::uint32_t stackTop() const { return frames_.live.top; }
  VMRegister* stackSlot(std::uint32_t i) const { return registers_.registers + i; }
  // Slot i of the window of the native call being made.
  VMRegister* reg(std::uint32_t i) const { return nativeWindow_ + i; }
  const VMFrame& liveFrame() const { return frames_.live; }
  // Script call: the callee's register 0 is the caller's register `window`. A callee whose registers
  // would reach into the upper area, or whose code was refused at link, is not entered: the runner is
  // stopped with a report.
  void pushFrame(std::uint32_t window, VMFunction* function) {
    if (function->isRefused) [[unlikely]] {
      reportRefused(function);
      return;
    }
    const std::uint8_t* code = function->code;
    const std::uint32_t count = code[1];
    if (static_cast<std::uint64_t>(frames_.live.base) + window + count > frames_.live.upperLimit) [[unlikely]] {
      reportOverflow();
      return;
    }
    VMFrame* saved = frames_.current->next;
    if (!saved) [[unlikely]] {
      pushFrameOnNewRecord(window, function);
      return;
    }
    frames_.current = saved;
    saved->base = frames_.live.base;
    saved->top = frames_.live.top;
    saved->upperLimit = frames_.live.upperLimit;
    saved->pc = frames_.live.pc;
    saved->module = frames_.live.module;

    frames_.live.base += window;
    frames_.live.top = frames_.live.base + count;
    frames_.live.pc = code + 4;
    frames_.live.module = function->module;
    frameRegisters_ = registers_.registers + frames_.live.base;
  }
  void popFrame() {
    VMFrame* saved = frames_.current;
    frames_.live.base = saved->base;
    frames_.live.top = saved->top;
    frames_.live.upperLimit = saved->upperLimit;
    frames_.live.pc = saved->pc;
    frames_.live.module = saved->module;
    frames_.current = saved->previous;
    frameRegisters_ = registers_.registers + frames_.live.base;
  }
  // A window at or above the upper area is not called: the runner is stopped with a report.
  void callNative(std::uint32_t window, VMFunction* function);
  // The same, handing the native a context for this runner that the caller holds.
  void callNative(std::uint32_t window, VMFunction* function, VMCallContext* context) {
    if (frames_.live.base + window >= frames_.live.upperLimit) [[unlikely]] {
      reportOverflow();
      return;
    }
    // A native that calls a native on this runner (a finalizer run by a collection, say) finds its own
    // window again afterwards.
    VMRegister* const callerWindow = nativeWindow_;
    nativeWindow_ = registers_.registers + frames_.live.base + window;
    function->native(context);
    nativeWindow_ = callerWindow;
  }
  // Runner-stack storage taken downwards from the last register, in whole registers. Null, after a
  // report that stops the runner, when it would reach into the live frame.
  VMRegister* allocUpper(std::uint64_t bytes);
  void releaseUpper(std::uint64_t bytes);

  // The steps of one run.
  void execute();
  bool isHalted() const;
  // Takes the frame step off the wait counter (not below 0); true while still waiting.
  bool countDownWait();
  void callEntry(std::uint32_t window);
  // The instruction loop: translated code where the live frame's module has it, else the code as it
  // stands, switching as calls and returns cross between the two.
  void interpret() {
    if (interpretCode<true>(this, nullptr)) interpretFromPlainCode();
  }
  // The handlers that translated code runs on.
  static const VMOpHandlers& opHandlers();

private:
  // One stretch of the loop over translated code or over code as it stands; true when the live
  // frame's code needs the other one. With `table` it only fills the table of translated handlers.
  template <bool kTranslated>
  static bool interpretCode(VMRunner* runner, VMOpHandlers* table);
  // The rest of a run whose translated stretch ended on code as it stands.
  void interpretFromPlainCode();

  // The register the next argument takes; null, after a report that stops the runner, when the
  // pushes would run past the last register.
  VMRegister* nextPushSlot() {
    if (pushIndex_ >= frames_.live.upperLimit) [[unlikely]] {
      reportOverflow();
      return nullptr;
    }
    return registers_.registers + pushIndex_++;
  }
  void linkIfNeeded();
  // The entry point by its full name: from the function cache, else by the full lookup, which reports
  // a missing name unless `quiet`.
  VMFunction* entryFunction(const char* fullName, bool quiet);
  // The entry point's lookup past the cache.
  [[gnu::noinline]] VMFunction* findEntry(const char* fullName, bool quiet);
  // setEntryFunction in a linked VM.
  bool enterFunction(VMFunction* function);
  // The entry call of a run: script code gets its frame, a native runs at once.
  void callPendingEntry(std::uint32_t window) {
    VMFunction* function = entryFunction_;
    if (function->isScriptCode()) {
      pushFrame(window, function);
      return;
    }
    callNativeEntry(window, function);
  }
  void callNativeEntry(std::uint32_t window, VMFunction* function);
  [[gnu::cold, gnu::noinline]] void reportOverflow();
  [[gnu::cold, gnu::noinline]] void reportRefused(const VMFunction* function);
  // A saved-frame record after the current one, kept for reuse: calls deeper than any before.
  VMFrame* addSavedFrame();
  // pushFrame where no record follows the current one: adds one, then pushes.
  [[gnu::noinline]] void pushFrameOnNewRecord(std::uint32_t window, VMFunction* function);

  friend void pushIntArgument(VMRunner* runner, std::int32_t value);
  friend void pushFloatArgument(VMRunner* runner, float value);
  friend void pushBoolArgument(VMRunner* runner, bool value);
  friend void setResultStorage(VMRunner* runner, void* storage);

  VMMessageContext msgctx_;
  VMCore* vm_;
  VMFrameStack frames_;
  VMRegisterStack registers_;
  VMRegister* frameRegisters_ = nullptr;
  VMRegister* nativeWindow_ = nullptr;
  std::int32_t waitCounter_ = 0;
  std::uint32_t pushIndex_ = 0;
  std::uint32_t pendingEntry_ = 0;
  VMFunction* entryFunction_ = nullptr;
  VMRunner* next_ = nullptr;
  VMRunner* previous_ = nullptr;
  VMObjectRef owner_;
  bool stop_ = false;
  bool runWhenHalted_ = false;
  bool deferredMark_ = false;
  bool executing_ = false;
};

// Both forms of the instruction loop are compiled with the interpreter.
extern template bool VMRunner::interpretCode<true>(VMRunner* runner, VMOpHandlers* table);
extern template bool VMRunner::interpretCode<false>(VMRunner* runner, VMOpHandlers* table);

// Narrow pushes: they write the low 32 bits or the lowest byte and leave the rest of the register.
inline void pushIntArgument(VMRunner* runner, std::int32_t value) {
  if (VMRegister* slot = runner->nextPushSlot()) slot->setInt(value);
}
inline void pushFloatArgument(VMRunner* runner, float value) {
  if (VMRegister* slot = runner->nextPushSlot()) slot->setFloat(value);
}
inline void pushBoolArgument(VMRunner* runner, bool value) {
  if (VMRegister* slot = runner->nextPushSlot()) slot->setBool(value);
}
// The caller's storage for a value-struct result, in the slot that the entry point reserved.
void setResultStorage(VMRunner* runner, void* storage);
inline VMObjectRef getReturnedObject(const VMRunner* runner) {
  return VMObjectRef::make(reinterpret_cast<void*>(static_cast<std::uintptr_t>(runner->result())));
}

// The number of parameters of a declaration ("Create()" 0, "onStart(Scn.System)" 1).
int countArguments(const char* declaration);
// Writes a, b and c one after the other into `buffer`, NUL-terminated; the buffer must have room.
void joinNames(char* buffer, const char* a, const char* b, const char* c);

}  // namespace talavm
