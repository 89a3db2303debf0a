#include "bind/Registrar.h"
#include "bind/scn/Namespace.h"
#include "scn/TalaSceneResult.h"

namespace bind::scn {

void registerTalaSceneResult(talavm::VMCore& vm) {
  using ::scn::TalaSceneResult;
  // Both write the whole struct into the caller's storage, whose address is in slot 0.
  StructType<"Scn.TalaSceneResult", TalaSceneResult> t(vm);
  t.function<"Scn.TalaSceneResult Create(string)", [](talavm::VMCallContext* context, const char* name) {
    *static_cast<TalaSceneResult*>(context->regPointer(0)) = TalaSceneResult::Create(name);
  }>();
  t.function<"Scn.TalaSceneResult ApplicationEnd()", [](talavm::VMCallContext* context) {
    *static_cast<TalaSceneResult*>(context->regPointer(0)) = TalaSceneResult::ApplicationEnd();
  }>();
}

}  // namespace bind::scn
