/*
 * Creates a runner on the calling runner's VM. Destruction is deferred while the runner's script
 * is running, until that script reports that it has returned.
 */
#include "module/Script.h"

#include "nobj/NativeClass.h"
#include "talavm/VMCallContext.h"

namespace module {

namespace {
constexpr const char* kClassName = "Module.Script";
}

Script* Script::New(talavm::VMCallContext* context) {
  auto* script = new Script(talavm::runnerOf(context)->vm());
  nobj::noteNative(script, kClassName);
  return script;
}

void Script::Delete(Script* script) {
  if (script == nullptr) return;
  nobj::forgetNative(script);
  // The flag tells scriptReturned to free the runner once the running call unwinds.
  script->deletePending_ = true;
  if (!script->script_.isRunning()) delete script;
}

void Script::scriptReturned() {
  // The runner frees itself only if Delete was called during the run.
  if (deletePending_) delete this;
}

}  // namespace module
