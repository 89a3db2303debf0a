#pragma once

#include <cstdint>

#include "talavm/VMObjectRef.h"

namespace talavm {

class VMCallContext;
class VMCore;
class VMFunction;
class VMRunner;
struct VMTypeArg;

// The native data of a "Tala.Fiber" object: the method "proc()" of a bound object run as a coroutine
// on a runner of the fiber's own, one step per resume (until the proc waits or returns). The runner's
// owner is the fiber, so its registers keep objects alive only while the fiber is reachable; the bound
// object lives in the payload and so as long as the fiber does.
class VMFiber {
 public:
  static constexpr std::uint32_t kDefaultRegisters = 64;

  // Binds `object`, or when it is null makes an instance of the class `type` and runs its constructor
  // at once. A type argument that is not a class leaves the fiber without object and proc.
  VMFiber(VMCallContext* context, const VMTypeArg& type, VMObjectRef object, std::uint32_t registers);
  ~VMFiber();
  VMFiber(const VMFiber&) = delete;
  VMFiber& operator=(const VMFiber&) = delete;

  // One step; true once the proc has returned (and at once for a fiber without proc).
  bool resume();
  // Starts the proc again from its beginning at the next resume.
  void reset();

  VMObjectRef object() const { return object_; }
  VMFunction* proc() const { return proc_; }
  VMRunner* runner() const { return runner_; }

 private:
  VMRunner* runner_;
  VMObjectRef object_;
  VMFunction* proc_ = nullptr;
};

static_assert(sizeof(VMFiber) == 24, "the registered native size of Tala.Fiber");

// Registers "Tala.Fiber".
void registerFiber(VMCore& vm);

}  // namespace talavm
