/*
 * Runs the per-state methods of a bound script object as coroutines on a runner owned by the state
 * machine. Construction finds, for each entry of the class's enum State before TERM, a method
 * "state" plus the entry name, and stores the found ones in order in a fixed table. changeState
 * only records a request; preUpdate performs the switch and loads the new method with the object
 * (and, for the context form, a pointer to the Context) as arguments; update steps that method
 * once.
 */
#include "talavm/VMFiberState.h"

#include <new>

#include "talavm/CString.h"
#include "talavm/FormatMessage.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"

namespace talavm {

VMFiberState::VMFiberState(VMCallContext* context, const VMTypeArg& type, std::uint32_t registers)
    : runner_(VMRunner::create(context->runner()->vm(), registers)) {
  runner_->setOwner(VMObjectRef::fromNative(this));
  buildTable(context, type);
}

// The table exists only once buildTable got past its checks, and it is freed through the allocator
// it records.
VMFiberState::~VMFiberState() {
  if (table_) {
    IAllocator* allocator = table_->allocator;
    freeArray(allocator, table_->data);
    destroyRecord(allocator, table_);
  }
  VMRunner::destroy(runner_);
}

void VMFiberState::buildTable(VMCallContext* context, const VMTypeArg& type) {
  const VMMessageContext msgctx = context->messageContext();
  if (!type.isClass()) {
    reportError(kMessageError,
                formatMessage("Tala.FiberState.this(): %s is not class", type.typeName().c_str()).c_str(),
                msgctx);
    return;
  }
  const char* className = type.type->name;
  VMCore* vm = runner_->vm();
  const MessageText enumName = formatMessage("%s.State", className);
  if (!vm->isTypeKind(enumName.c_str(), kKindEnum, VMMessageContext{})) {
    reportError(kMessageError,
                formatMessage("Tala.FiberState.this(): enum Type '%s' not found", enumName.c_str()).c_str(),
                msgctx);
    return;
  }
  const VMObjectType* stateType = vm->findTypeByName(enumName.c_str());
  const VMEnumList* states = stateType->enumList;
  if (!states) {
    vm->reportMissingEnumList(stateType, msgctx);
    return;
  }
  // Without an entry named TERM the table gets one slot per entry; with one, TERM's value is the
  // size, so State { Idle, Walk, TERM } with TERM = 2 gives two slots.
  std::int32_t size = static_cast<std::int32_t>(states->count());
  if (const VMEnumEntry* term = states->findByName("TERM")) {
    // A negative "TERM" would size the table from a wrapped count.
    if (term->value < 0) {
      reportError(
          kMessageError,
          formatMessage("Tala.FiberState.this(): %s.TERM == %d.", enumName.c_str(), term->value).c_str(),
          msgctx);
      return;
    }
    size = term->value;
  }

  IAllocator* allocator = vm->runnerAllocator();
  table_ =
      createRecord<StateTable>(allocator, StateTable{allocator, static_cast<std::uint32_t>(size), nullptr});
  table_->data = allocateZeroed<StateEntry>(allocator, table_->count);
  for (std::uint32_t i = 0; i < table_->count; ++i) new (&table_->data[i]) StateEntry{kStatePlain, {}};

  std::int32_t filled = 0;
  // Entries are taken in declaration order up to TERM, and each found method fills the next slot,
  // so slots follow found methods rather than enum values.
  for (std::uint32_t i = 0; i < states->count(); ++i) {
    const char* entryName = states->entry(i)->name;
    if (strCompare(entryName, "TERM") == 0) break;
    // The plain form is tried first; the context form is looked up only when no plain one exists.
    StateEntry found{kStatePlain,
                     runner_->findFunction(formatMessage("%s.state%s()", className, entryName).c_str())};
    if (!found.function.isValid()) {
      found = {
          kStateWithContext,
          runner_->findFunction(
              formatMessage("%s.state%s(const ref Tala.FiberState.Context)", className, entryName).c_str())};
    }
    // A missing method takes no slot: with Idle, Walk and TERM = 2 but no stateIdle, stateWalk
    // lands in slot 0, filled ends at 1, and the size check below reports 1 against 2.
    if (!found.function.isValid()) {
      reportError(
          kMessageError,
          formatMessage("Tala.FiberState.this(): state method '%s%s' not found", "state", entryName).c_str(),
          msgctx);
      continue;
    }
    // More states than "TERM" counts are counted for the report below but not stored.
    if (filled < size) table_->data[filled] = found;
    ++filled;
  }
  if (filled != size) {
    reportError(
        kMessageError,
        formatMessage("Tala.FiberState.this(): A number of state(%d) does not match the array size(%d)",
                      filled, size)
            .c_str(),
        msgctx);
  }
}

const VMFiberState::StateEntry* VMFiberState::entry(std::int32_t state) const {
  // A negative state, a state past the table, or no table at all gives null, which switchState
  // reports as a failed switch.
  if (!table_ || state < 0 || static_cast<std::uint32_t>(state) >= table_->count) return nullptr;
  return &table_->data[state];
}

// For example, in state 0, changeState(1) and then changeState(2) before a preUpdate leave
// leaving_ at 0 and state_ at 2, so the switch ends 0 and starts 2.
void VMFiberState::changeState(std::int32_t state) {
  // The state that was running stays the one to end, however many requests come before the switch.
  if (leaving_ == -1) leaving_ = state_;
  state_ = state;
  switchPending_ = true;
}

void VMFiberState::preUpdate() {
  if (object_.isValid() && switchPending_) switchState();
}

void VMFiberState::update() {
  // Only a bound object and a valid state step the runner; until preUpdate switches, this still
  // steps the old method, and after a failed switch state_ is -1, so nothing runs.
  if (object_.isValid() && state_ != -1 && !runner_->isFinished()) runner_->run();
}

void VMFiberState::switchState() {
  switchPending_ = false;
  // At the first switch leaving_ is -1, and a plain leaving method gets no end step either.
  const StateEntry* leaving = entry(leaving_);
  if (leaving && leaving->kind == kStateWithContext) {
    // The ending method sees isStateEnd() and gets this one step to return.
    context_.bits = 1;
    runner_->run();
    if (!runner_->isFinished()) {
      reportError(kMessageError, "Tala.FiberState.switchState(): state method not returned at state end",
                  VMMessageContext{});
    }
  }
  leaving_ = -1;
  // Cleared before the new method starts, so its Context reads as not ending.
  context_.bits = 0;

  const StateEntry* next = entry(state_);
  if (!next || !next->function.isValid()) {
    reportError(kMessageError,
                formatMessage("Tala.FiberState.switchState(): cannot switch to state %d", state_).c_str(),
                VMMessageContext{});
    state_ = -1;
    return;
  }
  runner_->setEntryFunction(next->function);
  runner_->pushArg(object_);
  if (next->kind == kStateWithContext) runner_->pushPointer(&context_);
}

namespace {

// The creators: the generic argument in slots 1 and 2, the object to bind in slot 3.
void createFiberState(VMCallContext* context, std::uint32_t registers) {
  VMCore* vm = context->runner()->vm();
  void* payload = gcAllocFor(context, sizeof(VMFiberState), vm->builtinType(kBuiltinFiberState), 0);
  if (!payload) return;
  auto* fiberState = new (payload) VMFiberState(context, VMTypeArg::read(context, 1), registers);
  // The object is bound even when the table build failed; every switch then fails and leaves
  // state_ at -1.
  fiberState->bind(context->argObject(3));
  context->returnObject(VMObjectRef::make(payload));
}

}  // namespace

// The class is registered first because registerMethod drops methods of unknown types; Context
// likewise goes in as a struct before its isStateEnd.
void registerFiberState(VMCore& vm) {
  constexpr const char* kClass = "Tala.FiberState";
  vm.registerClass(kClass, sizeof(VMFiberState), kTypeFinalizer);
  vm.registerMethod(kClass, "void changeState(int)",
                    [](VMCallContext* c) { invokeMethod(&VMFiberState::changeState, c); });
  vm.registerMethod(kClass, "void preUpdate()",
                    [](VMCallContext* c) { invokeMethod(&VMFiberState::preUpdate, c); });
  vm.registerMethod(kClass, "void update()",
                    [](VMCallContext* c) { invokeMethod(&VMFiberState::update, c); });
  vm.registerMethod(kClass, "int stateIndex()const",
                    [](VMCallContext* c) { invokeMethod(&VMFiberState::stateIndex, c); });
  vm.registerFunction(kClass, "Tala.FiberState Generic(register)",
                      [](VMCallContext* c) { createFiberState(c, VMFiberState::kDefaultRegisters); });
  vm.registerFunction(kClass, "Tala.FiberState Generic(register,int)",
                      [](VMCallContext* c) { createFiberState(c, c->argUint(4)); });
  vm.registerMethod(kClass, "void ~this()", [](VMCallContext* c) { invokeDestructor<VMFiberState>(c); });

  constexpr const char* kContext = "Tala.FiberState.Context";
  vm.registerStruct(kContext, sizeof(VMFiberState::Context));
  vm.registerMethod(kContext, "bool isStateEnd()const",
                    [](VMCallContext* c) { invokeMethod(&VMFiberState::Context::isStateEnd, c); });
}

}  // namespace talavm
