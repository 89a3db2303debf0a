#include "talavm/VMManagedRawptr.h"

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"

namespace talavm {

VMObjectRef VMManagedRawptr::create(VMCallContext* context, const VMTypeArg& type, void* pointer) {
  const VMMessageContext msgctx = context->messageContext();
  if (!type.isRawptr()) {
    reportError(kMessageError,
                formatMessage("Tala.ManagedRawptr.this(): %s is not rawptr", type.typeName().c_str()).c_str(),
                msgctx);
    return {};
  }
  VMCore* vm = context->runner()->vm();
  const MessageText deleterName = formatMessage("%s.Delete(%s)", type.type->name, type.type->name);
  VMFunction* deleter = vm->findFunction(deleterName.c_str(), nullptr, msgctx, false);
  if (!deleter) return {};
  // The deleter is called directly, without the interpreter.
  if (!deleter->native) {
    reportError(kMessageError,
                formatMessage("Tala.ManagedRawptr.this(): %s is not native", deleterName.c_str()).c_str(),
                msgctx);
    return {};
  }
  auto* holder = static_cast<VMManagedRawptr*>(
      gcAllocFor(context, sizeof(VMManagedRawptr), vm->builtinType(kBuiltinManagedRawptr), kObjectOpaque));
  if (!holder) return {};
  holder->pointer = pointer;
  holder->deleter = deleter;
  return VMObjectRef::fromNative(holder);
}

void VMManagedRawptr::reset(void* next, VMCallContext* context) {
  // Held first: the deleter's argument may take the register that held this holder's reference.
  void* held = pointer;
  pointer = next;
  if (!held || !deleter) return;  // a holder made without "Generic" has no deleter
  // The pointer is the deleter's one argument, in slot 0 of a window just above the live frame.
  VMRunner* runner = context->runner();
  const std::uint32_t top = runner->stackTop();
  if (top < runner->liveFrame().upperLimit) runner->stackSlot(top)->setPointer(held);
  runner->callNative(top - runner->liveFrame().base, deleter);  // reports a window past the registers
}

void registerManagedRawptr(VMCore& vm) {
  using M = VMManagedRawptr;
  constexpr const char* kName = "Tala.ManagedRawptr";
  vm.registerClass(kName, sizeof(M), kTypeFinalizer);
  vm.registerMethod(kName, "void _reset()",
                    [](VMCallContext* c) { static_cast<M*>(c->regPointer(0))->reset(nullptr, c); });
  vm.registerMethod(kName, "void _reset(register)",
                    [](VMCallContext* c) { static_cast<M*>(c->regPointer(0))->reset(c->regPointer(1), c); });
  // The raw-pointer type is the hidden type argument in slots 1 and 2.
  vm.registerFunction(kName, "Tala.ManagedRawptr Generic()", [](VMCallContext* c) {
    const VMObjectRef holder = M::create(c, VMTypeArg::read(c, 1), nullptr);
    if (holder.isValid()) c->returnObject(holder);
  });
  vm.registerFunction(kName, "Tala.ManagedRawptr Generic(register)", [](VMCallContext* c) {
    const VMObjectRef holder = M::create(c, VMTypeArg::read(c, 1), c->regPointer(3));
    if (holder.isValid()) c->returnObject(holder);
  });
  vm.registerMethod(kName, "void ~this()",
                    [](VMCallContext* c) { static_cast<M*>(c->regPointer(0))->reset(nullptr, c); });
}

}  // namespace talavm
