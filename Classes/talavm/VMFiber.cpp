#include "talavm/VMFiber.h"

#include <new>

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMInstanceRequest.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"

namespace talavm {

VMFiber::VMFiber(VMCallContext* context, const VMTypeArg& type, VMObjectRef object, std::uint32_t registers)
    : runner_(VMRunner::create(context->runner()->vm(), registers)) {
  runner_->setOwner(VMObjectRef::fromNative(this));
  if (!type.isClass()) {
    reportError(kMessageError,
                formatMessage("Tala.Fiber.this(): %s is not class", type.typeName().c_str()).c_str(),
                context->messageContext());
    return;
  }
  VMCore* vm = runner_->vm();
  if (object.isValid()) {
    object_ = object;
  } else {
    // The constructor runs to its end or to its first wait; reset() drops what is left of it.
    const VMInstanceRequest request(vm, type.type->name, "this()", VMMessageContext{});
    object_ = runner_->newObject(request);
    runner_->pushArg(object_);
    runner_->run();
  }
  proc_ = vm->findFunction(formatMessage("%s.proc()", type.type->name).c_str(), nullptr,
                           context->messageContext(), false);
  reset();
}

VMFiber::~VMFiber() {
  VMRunner::destroy(runner_);
}

bool VMFiber::resume() {
  runner_->run();
  return runner_->isFinished();
}

void VMFiber::reset() {
  runner_->reset();
  runner_->setEntryFunction({proc_, proc_ && proc_->isScriptCode() ? proc_->module : nullptr});
  runner_->pushArg(object_);
  // The next run takes the frame step off first, so a step of 1 or more starts the proc at once.
  runner_->addWait(1);
}

namespace {

// The creators: the generic argument in slots 1 and 2, the declared parameters from slot 3. The new
// fiber stays pinned while it is built, since making the bound instance may collect.
void createFiber(VMCallContext* context, VMObjectRef object, std::uint32_t registers) {
  VMCore* vm = context->runner()->vm();
  void* payload = gcAllocFor(context, sizeof(VMFiber), vm->builtinType(kBuiltinFiber), 0);
  if (!payload) return;
  vm->disableObject(payload);
  new (payload) VMFiber(context, VMTypeArg::read(context, 1), object, registers);
  context->returnObject(VMObjectRef::make(payload));
  vm->enableObject(payload);
}

}  // namespace

void registerFiber(VMCore& vm) {
  constexpr const char* kClass = "Tala.Fiber";
  constexpr std::uint32_t kDefault = VMFiber::kDefaultRegisters;
  vm.registerClass(kClass, sizeof(VMFiber), kTypeFinalizer);
  vm.registerMethod(kClass, "bool resume()", [](VMCallContext* c) { invokeMethod(&VMFiber::resume, c); });
  vm.registerMethod(kClass, "void reset()", [](VMCallContext* c) { invokeMethod(&VMFiber::reset, c); });
  const VMNativeFunc object = [](VMCallContext* c) { invokeMethod(&VMFiber::object, c); };
  vm.registerMethod(kClass, "register __proxyObject()", object);
  vm.registerMethod(kClass, "const register __proxyObject()const", object);
  vm.registerMethod(kClass, "register _get()", object);
  vm.registerMethod(kClass, "const register _get()const", object);
  vm.registerFunction(kClass, "Tala.Fiber Generic()", [](VMCallContext* c) { createFiber(c, {}, kDefault); });
  vm.registerFunction(kClass, "Tala.Fiber Generic(int)",
                      [](VMCallContext* c) { createFiber(c, {}, c->argUint(3)); });
  vm.registerFunction(kClass, "Tala.Fiber Generic(register)",
                      [](VMCallContext* c) { createFiber(c, c->argObject(3), kDefault); });
  vm.registerFunction(kClass, "Tala.Fiber Generic(register,int)",
                      [](VMCallContext* c) { createFiber(c, c->argObject(3), c->argUint(4)); });
  vm.registerMethod(kClass, "void ~this()", [](VMCallContext* c) { invokeDestructor<VMFiber>(c); });
}

}  // namespace talavm
