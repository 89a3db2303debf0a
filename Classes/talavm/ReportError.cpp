#include "talavm/ReportError.h"

#include "talavm/TalaSetting.h"
#include "talavm/VMCore.h"
#include "talavm/VMRunner.h"

namespace talavm {

void defaultReportCallback(const VMMessage*) {}

void reportError(std::uint32_t level, const char* message, VMMessageContext msgctx) {
  // Hooks and callback are read through the current settings; once those are gone the report still
  // stops the runner and the VM, but there is no one left to tell.
  TalaSetting* settings = TalaSetting::instance();
  const VMMessage record{level, message, msgctx.runner};
  if (settings && settings->reportCallback()) settings->reportCallback()(&record);
  if (level == kMessageNotice) return;

  if (msgctx.runner) msgctx.runner->raiseStop();
  if (msgctx.core) msgctx.core->raiseError();

  if (!settings) return;
  VMHook hook = nullptr;
  if (level == kMessageError) hook = settings->errorHook();
  else if (level == kMessageFatal) hook = settings->fatalHook();
  if (hook) hook();
}

}  // namespace talavm
