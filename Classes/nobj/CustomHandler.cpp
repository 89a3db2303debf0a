/*
 * Resolves a custom object's five hooks from its script class name and runs them on the handler's
 * own runner with the object as first argument. call does nothing until setObject has accepted an
 * object with that hook. A refused value returns before anything is unpinned or replaced, so the
 * old object and hooks stay.
 */
#include "nobj/CustomHandler.h"

#include "nobj/NativeClass.h"
#include "zem/util/FixedString.h"

namespace nobj {

namespace {
constexpr const char* kHookNames[CustomHandler::kHookCount] = {
    "onStateChanged()", "onProcBegin()", "onProcUpdate()", "onProcEnd()", "onPause(bool)",
};
}

CustomHandler::~CustomHandler() {
  unpinHeld(runner_.vm(), object_);
  for (talavm::VMFunctionRef& ref : hooks_) ref = {};
}

bool CustomHandler::setObject(talavm::VMObjectRef object) {
  talavm::VMCore* vm = runner_.vm();
  const char* name = scriptClassName(vm, object);
  if (name == nullptr && object.isValid()) return false;
  unpinHeld(vm, object_);
  object_ = object;
  pinHeld(vm, object_);
  for (int i = 0; i < kHookCount; ++i) {
    if (name == nullptr) {
      hooks_[i] = {};
      continue;
    }
    // E.g. class "Foo" looks up "Foo.onPause(bool)"; a hook that is not found stays invalid, and
    // prepare then refuses it.
    const auto full = zem::util::FixedString<>::Format("%s.%s", name, kHookNames[i]);
    hooks_[i] = runner_.findFunction(full.c_str());
  }
  return true;
}

bool CustomHandler::prepare(Hook index) {
  if (!object_.isValid() || !hooks_[index].isValid()) return false;
  runner_.setEntryFunction(hooks_[index]);
  runner_.pushArg(object_);
  return true;
}

void CustomHandler::call(Hook index) {
  if (prepare(index)) runner_.run();
}

void CustomHandler::call(Hook index, bool argument) {
  if (!prepare(index)) return;
  talavm::pushBoolArgument(&runner_, argument);
  runner_.run();
}

}  // namespace nobj
