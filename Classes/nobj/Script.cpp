/*
 * Runs one target-taking script call on the main runner and reports requests and aborts to a
 * callback object on a second runner. Each entry that runs script code holds a Run guard; when the
 * outermost ends, the holder is told and may destroy the script. start builds its entry
 * declaration from the class name kept by setObj.
 */
#include "nobj/Script.h"

#include "nobj/NativeClass.h"
#include "zem/util/CString.h"
#include "zem/util/FixedString.h"

namespace nobj {

namespace {
constexpr const char* kCallbackNames[] = {"onScriptRequested", "onScriptAborted"};
}

Script::Script(talavm::VMCore* vm, Holder* holder)
    : main_(vm, kMainRegisters), callbackRunner_(vm, kCallbackRegisters), holder_(holder) {}

Script::~Script() {
  talavm::VMCore* vm = main_.vm();
  unpinHeld(vm, callbackObject_);
  unpinHeld(vm, target_);
  for (talavm::VMFunctionRef& ref : callbacks_) ref = {};
}

bool Script::setObj(talavm::VMObjectRef target) {
  talavm::VMCore* vm = main_.vm();
  const char* name = scriptClassName(vm, target);
  if (name == nullptr && target.isValid()) return false;
  unpinHeld(vm, target_);
  // The old target is released before a null argument returns, so null leaves no target and an
  // empty class name.
  target_.reset();
  targetClassName_[0] = '\0';
  if (name == nullptr) return true;
  target_ = target;
  pinHeld(vm, target_);
  zem::util::StrCopy(targetClassName_, name, kClassNameCapacity);
  return true;
}

bool Script::setCallback(talavm::VMObjectRef object) {
  talavm::VMCore* vm = main_.vm();
  const char* name = scriptClassName(vm, object);
  if (name == nullptr && object.isValid()) return false;
  unpinHeld(vm, callbackObject_);
  callbackObject_.reset();
  for (talavm::VMFunctionRef& ref : callbacks_) ref = {};
  if (name == nullptr) return true;
  callbackObject_ = object;
  pinHeld(vm, callbackObject_);
  for (int n = 0; n < kCallbackCount; ++n) {
    // E.g. class "Cb" looks up "Cb.onScriptRequested()" and "Cb.onScriptAborted()"; one that is
    // not found stays invalid and callback skips it.
    const auto full = zem::util::FixedString<>::Format("%s.%s()", name, kCallbackNames[n]);
    callbacks_[n] = main_.findFunction(full.c_str());
  }
  return true;
}

Script::Run::~Run() {
  // The holder may destroy the script: nothing of it is touched after this call.
  if (--script_.runDepth_ == 0 && script_.holder_ != nullptr) script_.holder_->scriptReturned();
}

void Script::start(const char* className, const char* methodName) {
  Run run(*this);
  // Any unfinished call is aborted and the runner reset first, even when no target is set.
  stop();
  if (!target_.isValid()) return;
  // E.g. class "Enemy", method "Exec" and target class "Foe" give "Enemy.Exec(Foe)"; a null class
  // or method name becomes empty.
  const auto declaration = zem::util::FixedString<kDeclarationCapacity>::Format(
      "%s.%s(%s)", className ? className : "", methodName ? methodName : "", targetClassName_);
  main_.setEntryPointRequired(declaration.c_str());
  main_.pushArg(target_);
  callback(kRequested);
  update();
}

void Script::stop() {
  Run run(*this);
  if (!isEnd()) callback(kAborted);
  main_.reset();
}

void Script::update() {
  Run run(*this);
  main_.run();
}

void Script::callback(Callback n) {
  if (!callbackObject_.isValid() || !callbacks_[n].isValid()) return;
  callbackRunner_.setEntryFunction(callbacks_[n]);
  callbackRunner_.pushArg(callbackObject_);
  callbackRunner_.run();
}

}  // namespace nobj
