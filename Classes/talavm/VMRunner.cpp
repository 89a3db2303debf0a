/*
 * Runs script code on its own register array, with a chain of frame records after the live frame,
 * and keeps each runner in the VM's list of runners. Lookups link the VM first, then store the
 * chosen entry in pendingEntry_ as opcode 78 with the window size in the next byte. execute
 * consumes that word on the next run, after the halt and wait checks, and then interprets. Upper
 * allocations take whole registers from the top of the array downward toward the live frame's top.
 */
#include "talavm/VMRunner.h"

#include <cstring>
#include <new>

#include "talavm/CString.h"
#include "talavm/FormatMessage.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMInstanceRequest.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

// The same value as kOpCallEntry. The low byte of pendingEntry_ holds it, so a word of 0 means no
// entry is pending.
constexpr std::uint8_t kOpEntry = 78;

// Rounds up to whole 8-byte registers: 1 to 8 bytes give 1 and 9 bytes give 2.
std::uint32_t registersFor(std::uint64_t bytes) { return static_cast<std::uint32_t>((bytes + 7) / 8); }

}  // namespace

VMRunner::VMRunner(VMCore* vm, std::uint32_t registerCount, IAllocator* allocator) : vm_(vm) {
  frames_.count = registerCount;
  // The live frame spans every register and has no code yet; saved frame records are chained after
  // it.
  frames_.live = VMFrame{0, 0, registerCount, nullptr, nullptr, nullptr, nullptr};
  frames_.current = &frames_.live;

  // The allocator chosen here is kept, so the destructor frees the registers with the same one.
  registers_.allocator = allocator ? allocator : vm->runnerAllocator();
  registers_.registers = allocateZeroed<VMRegister>(registers_.allocator, registerCount);
  registers_.count = registerCount;

  msgctx_ = VMMessageContext{this, nullptr};

  // Puts this runner at the head of the VM's runner list; the destructor takes it out again.
  VMRunner* head = vm->firstRunner();
  if (head) head->previous_ = this;
  next_ = head;
  vm->setFirstRunner(this);
}

VMRunner::~VMRunner() {
  IAllocator* frameAllocator = vm_->runnerAllocator();
  // Frees each saved record chained after the live frame; the live frame itself is a member and is
  // not freed.
  for (VMFrame* frame = frames_.live.next; frame;) {
    VMFrame* next = frame->next;
    frameAllocator->free(frame);
    frame = next;
  }

  // When this runner is the head, the VM's first-runner pointer moves to the next runner;
  // otherwise the two neighbours are joined.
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
  // The memory comes from the VM's runner allocator so that destroy can free it with the same
  // allocator; if the constructor throws, the memory is given back before rethrowing.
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
  // The allocator is read before the destructor runs, because it is reached through vm_, a member.
  IAllocator* records = runner->vm_->runnerAllocator();
  runner->~VMRunner();
  records->free(runner);
}

// Functions are looked up and entered in a linked VM; a runner links one that is not yet.
void VMRunner::linkIfNeeded() {
  if (!vm_->isLinked()) vm_->link(nullptr);
}

VMFunctionRef VMRunner::findFunction(const char* fullName) {
  linkIfNeeded();
  VMFunctionRef ref;
  ref.function = vm_->findFunction(fullName, &ref.module, msgctx_, true);
  // A failed lookup also clears the module, so a ref without a function never carries a module.
  if (!ref.function) ref.module = nullptr;
  return ref;
}

bool VMRunner::setEntryFunction(VMFunctionRef ref) {
  linkIfNeeded();
  return enterFunction(ref.function);
}

bool VMRunner::enterFunction(VMFunction* function) {
  // An entry set while frames are pushed first resets the runner to the live frame; during a run
  // this is only reported as a notice and the reset still happens.
  if (frames_.current != &frames_.live) {
    if (executing_) reportError(kMessageNotice, "Double setEntryPoint!!", msgctx_);
    reset();
  }
  // Pending state is cleared before any check, so a null function leaves nothing pending and
  // answers false.
  pushIndex_ = frames_.live.top;
  pendingEntry_ = 0;
  if (!function) return false;
  // A function with nothing to run counts as success, with no entry pending.
  if (function->flags & kFunctionNothingToRun) return true;
  if (function->flags & kFunctionHasResult) pushWord(0);  // slot 0 of the entry window: the result
  // The window is the span from base to top, and only its low 8 bits fit in the word: base 0 and
  // top 3 give 78 | 3 << 8 = 846.
  const std::uint32_t window = (frames_.live.top - frames_.live.base) & 0xFF;
  pendingEntry_ = kOpEntry | (window << 8);
  entryFunction_ = function;
  return true;
}

VMObjectRef VMRunner::newObject(const VMInstanceRequest& request) {
  // The request reported why it names no class; creating nothing keeps a constructor from writing
  // past a block sized for something else.
  const VMObjectType* type = request.type();
  if (!type || type->kind != kKindClass) return {};
  // Linking runs class initialisers, which may collect: done before the object exists, since nothing
  // holds it until the caller pushes it.
  linkIfNeeded();
  // When the allocation fails, a null ref comes back and no constructor is entered.
  void* payload = vm_->gcAlloc(request.size(), request.type(), {});
  if (!payload) return {};
  // The constructor only becomes the pending entry here; it runs on the runner's next run.
  if (const VMFunctionRef constructor = request.constructorRef(); constructor.isValid()) setEntryFunction(constructor);
  return VMObjectRef::make(payload);
}

inline VMFunction* VMRunner::entryFunction(const char* fullName, bool quiet) {
  // The VM's cache is tried first; only a miss searches the VM, which reports a failure unless
  // quiet is set.
  VMFunction* function = vm_->cachedFunction(fullName);
  if (!function) [[unlikely]]
    function = findEntry(fullName, quiet);
  return function;
}

bool VMRunner::setEntryPointRequired(const char* fullName) {
  linkIfNeeded();
  return enterFunction(entryFunction(fullName, false));
}

bool VMRunner::setEntryPointOptional(const char* fullName) {
  linkIfNeeded();
  return enterFunction(entryFunction(fullName, true));
}

VMFunction* VMRunner::findEntry(const char* fullName, bool quiet) {
  return vm_->findFunction(fullName, nullptr, msgctx_, quiet);
}

void VMRunner::run() {
  // A native run by this runner must not run it again: the outer run's frame would be overwritten.
  if (executing_) {
    reportError(kMessageError, "You cannot run executing runner!", msgctx_);
    return;
  }
  executing_ = true;
  execute();
  executing_ = false;
}

void VMRunner::reset() {
  // The reset goes ahead even during a run; only a notice is given.
  if (executing_) reportError(kMessageNotice, "You cannot reset executing runner!", msgctx_);
  frames_.current = &frames_.live;
  frames_.live.base = 0;
  frames_.live.top = 0;
  frames_.live.upperLimit = frames_.count;
  frames_.live.pc = nullptr;
  frames_.live.module = nullptr;
  frameRegisters_ = nullptr;
  nativeWindow_ = nullptr;
  waitCounter_ = 0;
  pendingEntry_ = 0;
  pushIndex_ = 0;
}

void VMRunner::reportOverflow() {
  reportError(kMessageError, formatMessage("VMRunner: Stack overflow (%u registers)", registers_.count).c_str(),
              msgctx_);
}

void VMRunner::reportRefused(const VMFunction* function) {
  reportError(kMessageError,
              formatMessage("VMRunner: '%s' was refused at link and cannot run", function->name).c_str(), msgctx_);
}

VMFrame* VMRunner::addSavedFrame() {
  // The new zeroed record is chained after the current frame, but the current pointer is not moved
  // here.
  VMFrame* saved = allocateZeroed<VMFrame>(vm_->runnerAllocator(), 1);
  saved->previous = frames_.current;
  frames_.current->next = saved;
  return saved;
}

void VMRunner::pushFrameOnNewRecord(std::uint32_t window, VMFunction* function) {
  addSavedFrame();
  pushFrame(window, function);
}

void VMRunner::callNative(std::uint32_t window, VMFunction* function) {
  VMCallContext context(this);
  callNative(window, function, &context);
}

VMRegister* VMRunner::allocUpper(std::uint64_t bytes) {
  const std::uint64_t words = (bytes + 7) / 8;
  // Space is refused when the registers between top and upperLimit are too few: 20 bytes take 3
  // words, so this fails when fewer than 3 are free.
  if (words > frames_.live.upperLimit - frames_.live.top) {
    reportOverflow();
    return nullptr;
  }
  frames_.live.upperLimit -= static_cast<std::uint32_t>(words);
  return registers_.registers + frames_.live.upperLimit;
}

// Must be given the same byte count as the matching allocUpper, since both round up to whole
// registers the same way.
void VMRunner::releaseUpper(std::uint64_t bytes) { frames_.live.upperLimit += registersFor(bytes); }

// runWhenHalted_ overrides both this runner's own stop and a halted VM.
bool VMRunner::isHalted() const { return !runWhenHalted_ && (stop_ || vm_->isHalted()); }

bool VMRunner::countDownWait() {
  if (waitCounter_ <= 0) {  // nothing to count down, whatever the step
    waitCounter_ = 0;
    return false;
  }
  // Computed in 64 bits so the difference cannot wrap. With a counter of 5 and a step of 2, 3 is
  // left and this run is skipped; with a step of 7, 0 is left and the run goes on.
  const std::int64_t left = static_cast<std::int64_t>(waitCounter_) - vm_->settings()->frameStep();
  waitCounter_ = left > 0 ? static_cast<std::int32_t>(left) : 0;
  return waitCounter_ > 0;
}

void VMRunner::callEntry(std::uint32_t window) { callPendingEntry(window); }

void VMRunner::callNativeEntry(std::uint32_t window, VMFunction* function) {
  VMCallContext context(this);
  // The native function finds its arguments starting at register `window`.
  nativeWindow_ = registers_.registers + window;
  function->native(&context);
}

void VMRunner::execute() {
  // Halt is checked before the wait, so a halted runner's wait counter is not counted down.
  if (isHalted()) return;
  if (countDownWait()) return;
  if (pendingEntry_ != 0) {
    const std::uint32_t entry = pendingEntry_;
    // The word is cleared before the call, so an entry that the called code sets is not wiped out
    // afterwards.
    pendingEntry_ = 0;
    if ((entry & 0xFF) == kOpEntry) callPendingEntry((entry >> 8) & 0xFF);
  }
  // Interprets only when some frame has code and the runner was not stopped while the entry was
  // being called.
  if (frames_.live.pc && !stop_) interpret();
}

void setResultStorage(VMRunner* runner, void* storage) {
  // When top lies beyond the registers nothing is written; otherwise the register at the live top
  // takes the pointer.
  if (runner->frames_.live.top >= runner->registers_.count) return;
  runner->registers_.registers[runner->frames_.live.top].setPointer(storage);
}

int countArguments(const char* declaration) {
  MessageText text;
  // Works on a copy bounded by MessageText's capacity, so a longer declaration is cut short before
  // counting.
  strCopyBounded(text.text, declaration, MessageText::kCapacity);
  const int paren = strFindChar(text.text, '(');
  const std::size_t start = paren < 0 ? 0 : static_cast<std::size_t>(paren) + 1;
  // Counts the commas after the first '(', plus one: "f(a, b)" gives 2 and "f()" gives 0. Commas
  // inside nested parentheses count as well, and a text without '(' is scanned from its start.
  if (text.text[start] == ')' || text.text[start] == '\0') return 0;
  int count = 1;
  for (const char* p = text.text + start; *p; ++p) count += *p == ',';
  return count;
}

void joinNames(char* buffer, const char* a, const char* b, const char* c) { strConcat3(buffer, a, b, c); }

}  // namespace talavm
