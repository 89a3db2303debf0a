#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMMessage.h"
#include "talavm/VMObjectRef.h"
#include "talavm/VMRegister.h"

namespace talavm {

class VMCore;
class VMFunction;
class VMModule;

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

// One thread of script execution inside a VMCore.
class VMRunner {
public:
  // The registers come from `allocator`, or from the VM's runner allocator when it is null.
  VMRunner(VMCore* vm, std::uint32_t registerCount, IAllocator* allocator = nullptr);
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
  void setOwner(VMObjectRef owner) { owner_ = owner; }

  // Raised by a level-1 or level-2 report naming this runner; nothing lowers it again.
  void raiseStop() { stop_ = true; }
  bool isStopped() const { return stop_; }
  bool runWhenHalted() const { return runWhenHalted_; }
  void setRunWhenHalted(bool value) { runWhenHalted_ = value; }
  bool deferredMark() const { return deferredMark_; }
  void setDeferredMark(bool value) { deferredMark_ = value; }
  bool isExecuting() const { return executing_; }

  std::uint32_t registerCount() const { return registers_.count; }
  VMRegister* stackSlot(std::uint32_t i) const { return registers_.registers + i; }
  const VMFrame& liveFrame() const { return frames_.live; }

private:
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

}  // namespace talavm
