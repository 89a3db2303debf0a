/*
 * Backs the script's "Tala.Delegate". set looks up a method by the object's class name plus the
 * given member text. call pushes the bound object and runs that method on the delegate's own
 * 64-register runner. registerDelegate binds the script signatures to these methods.
 */
#include "talavm/Delegate.h"

#include <cstring>

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace talavm {

namespace {

constexpr std::uint32_t kDelegateRegisters = 64;

// Registered natives carry no result flag, so the entry point reserves no result slot for them; one
// declared with a result still reads `this` from slot 1.
bool isNativeWithResult(const VMFunction* function) {
  // A native counts as having a result when its declaration does not start with "void ": "bool
  // callb()" does, and "void call()" does not.
  return function->isNative && std::strncmp(function->name, "void ", 5) != 0;
}

}  // namespace

Delegate::Delegate(VMCallContext* context)
    : runner_(VMRunner::create(context->runner()->vm(), kDelegateRegisters)) {
  runner_->setOwner(VMObjectRef::fromNative(this));
}

Delegate::~Delegate() {
  VMRunner::destroy(runner_);
}

void Delegate::call() {
  // Only when the entry function is accepted and needs it does a 0 word fill the result slot, so
  // the bound object still lands in slot 1 as `this`.
  if (runner_->setEntryFunction(function_) && isNativeWithResult(function_.function)) runner_->pushWord(0);
  runner_->pushArg(object_);
  runner_->run();
}

bool Delegate::callb() {
  call();
  return runner_->resultBool();
}

void Delegate::set(const char* name, VMObjectRef object, VMCallContext* context) {
  // The object is stored before the check, so a null object leaves the delegate with no valid
  // binding.
  object_ = object;
  if (!object.isValid()) {
    reportError(kMessageError, "Tala.Delegate: Instance is not valid (null?)", context->messageContext());
    return;
  }
  const VMObjectType* type = object.type();
  // For an object of class "Game.Enemy" and the name "onEnd()", the lookup text is
  // "Game.Enemy.onEnd()"; an object without a type gives ".onEnd()".
  const MessageText fullName = formatMessage("%s.%s", type ? type->name : "", name);
  function_ = runner_->findFunction(fullName.c_str());
  if (!function_.isValid()) {
    reportError(kMessageError,
                formatMessage("Tala.Delegate.set(): Don't exist [entryPoint %s]", fullName.c_str()).c_str(),
                context->messageContext());
  }
}

void registerDelegate(VMCore& vm) {
  constexpr const char* kClass = "Tala.Delegate";
  vm.registerClass(kClass, sizeof(Delegate), kTypeFinalizer);
  vm.registerMethod(kClass, "void this()",
                    [](VMCallContext* c) { invokeConstructor<Delegate, VMCallContext*>(c); });
  vm.registerMethod(kClass, "bool isValid()const",
                    [](VMCallContext* c) { invokeMethod(&Delegate::isValid, c); });
  vm.registerMethod(kClass, "void call()", [](VMCallContext* c) { invokeMethod(&Delegate::call, c); });
  vm.registerMethod(kClass, "bool callb()", [](VMCallContext* c) { invokeMethod(&Delegate::callb, c); });
  vm.registerMethod(kClass, "void set(string,object)",
                    [](VMCallContext* c) { invokeMethod(&Delegate::set, c); });
  vm.registerMethod(kClass, "void ~this()", [](VMCallContext* c) { invokeDestructor<Delegate>(c); });
}

}  // namespace talavm
