#include "talavm/VMRunner.h"

#include <new>

#include "talavm/RecordAlloc.h"
#include "talavm/VMCore.h"

namespace talavm {

VMRunner::VMRunner(VMCore* vm, std::uint32_t registerCount, IAllocator* allocator) : vm_(vm) {
  frames_.count = registerCount;
  frames_.live = VMFrame{0, 0, registerCount, nullptr, nullptr, nullptr, nullptr};
  frames_.current = &frames_.live;

  registers_.allocator = allocator ? allocator : vm->runnerAllocator();
  registers_.registers = allocateZeroed<VMRegister>(registers_.allocator, registerCount);
  // Without register storage the runner has no registers at all rather than a dangling stack.
  registers_.count = registers_.registers ? registerCount : 0;

  msgctx_ = VMMessageContext{this, nullptr};

  VMRunner* head = vm->firstRunner();
  if (head) head->previous_ = this;
  next_ = head;
  vm->setFirstRunner(this);
}

VMRunner::~VMRunner() {
  IAllocator* frameAllocator = vm_->runnerAllocator();
  for (VMFrame* frame = frames_.live.next; frame;) {
    VMFrame* next = frame->next;
    frameAllocator->free(frame);
    frame = next;
  }

  if (vm_->firstRunner() == this) {
    vm_->setFirstRunner(next_);
    if (next_) next_->previous_ = nullptr;
  } else {
    if (previous_) previous_->next_ = next_;
    if (next_) next_->previous_ = previous_;
  }

  freeArray(registers_.allocator, registers_.registers);
}

VMRunner* VMRunner::create(VMCore* vm, std::uint32_t registerCount, IAllocator* allocator) {
  IAllocator* records = vm->runnerAllocator();
  void* memory = records->allocate(sizeof(VMRunner));
  if (!memory) return nullptr;
  try {
    return new (memory) VMRunner(vm, registerCount, allocator);
  } catch (...) {
    records->free(memory);
    throw;
  }
}

void VMRunner::destroy(VMRunner* runner) {
  if (!runner) return;
  IAllocator* records = runner->vm_->runnerAllocator();
  runner->~VMRunner();
  records->free(runner);
}

}  // namespace talavm
