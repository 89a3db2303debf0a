/*
 * Builds a character's state machine by running the archive's builder with 1 on a temporary
 * runner. The result is kept only if it is a live collected object of the state machine class or a
 * subclass, and it stays pinned until destruction. Each member forwards to the machine and does
 * nothing without one. changeStateIfPossible counts its depth so that, as with a script, the
 * holder is told when the outermost switch returns.
 */
#include "nobj/StateChanger.h"

#include <cstdint>

#include "nobj/NativeClass.h"
#include "talavm/StateChangerClass.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace nobj {

namespace {

// Whether the builder's answer is a live state machine object.
bool isStateMachine(talavm::VMCore* vm, talavm::VMObjectRef object) {
  if (!isCollected(vm, object)) return false;
  const talavm::VMObjectType* wanted = vm->findNativeType("Tala.StateChangerClass");
  const talavm::VMObjectType* type = object.type();
  return wanted != nullptr && type != nullptr && (type == wanted || type->isSubclassOf(wanted));
}

}  // namespace

StateChanger::StateChanger(talavm::VMCore* vm, Script::Holder* holder) : vm_(vm), holder_(holder) {
  talavm::VMRunner builder(vm, kBuilderRegisters);
  // Each failure below returns with machine_ still empty, which callers see as a null machine().
  if (!builder.setEntryPointRequired(kBuilder)) return;
  talavm::pushIntArgument(&builder, 1);
  builder.run();
  if (!builder.isFinished()) return;
  const talavm::VMObjectRef made = talavm::getReturnedObject(&builder);
  if (!isStateMachine(vm, made)) return;
  machine_ = made;
  vm_->disableObject(machine_.get());
  // Binds slot kProcUpdate to the state code's "procUpdate"; procUpdate later runs that slot only
  // when the machine reports more procs than its index.
  talavm::VMCallContext context(&builder);
  machine()->setProc(kProcUpdate, "procUpdate", &context);
}

StateChanger::~StateChanger() {
  if (machine_.isValid()) vm_->enableObject(machine_.get());
}

talavm::StateChangerClass* StateChanger::machine() const {
  return static_cast<talavm::StateChangerClass*>(machine_.get());
}

bool StateChanger::hasNextState() const { return machine() && machine()->hasNextState(); }

void StateChanger::changeStateIfPossible() {
  talavm::StateChangerClass* m = machine();
  if (m == nullptr) return;
  ++runDepth_;
  m->changeStateIfPossible();
  // The holder may destroy the changer: nothing of it is touched after this call.
  if (--runDepth_ == 0 && holder_ != nullptr) holder_->scriptReturned();
}

const char* StateChanger::currentStateName() const { return machine() ? machine()->currentStateName() : nullptr; }

void StateChanger::setNextState(talavm::VMCallContext* context) {
  if (machine()) machine()->setNextState(context);
}

void StateChanger::setCallback(talavm::VMCallContext* context) {
  if (machine()) machine()->setCallback(context);
}

void StateChanger::procUpdate(talavm::VMCallContext* context) {
  talavm::StateChangerClass* m = machine();
  if (m && m->procCount() > kProcUpdate) m->proc(kProcUpdate, context);
}

}  // namespace nobj
