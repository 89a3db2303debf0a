/*
 * Provides the script's "Tala.Enum.Parse", which looks up an entry of the enum type argument by
 * name and returns its value. Every failure reports and leaves the result slot unwritten.
 */
#include "talavm/Enum.h"

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMTypeArg.h"

namespace talavm {

namespace {

// The enum in slots 1 and 2, the entry name in slot 3; the value into slot 0 when the entry exists.
void parse(VMCallContext* context) {
  const VMTypeArg type = VMTypeArg::read(context, 1);
  const VMMessageContext msgctx = context->messageContext();
  if (!type.isEnum()) {
    reportError(kMessageError,
                formatMessage("Tala.Enum.Parse: '%s' is not enum.", type.typeName().c_str()).c_str(), msgctx);
    return;
  }
  const VMEnumList* entries = type.type->enumEntries();
  if (!entries) {
    // An enum type with no entry list is reported by the VM itself.
    context->runner()->vm()->reportMissingEnumList(type.type, msgctx);
    return;
  }
  const char* name = context->argString(3);
  // A null name is reported like a missing entry and printed as an empty name.
  const VMEnumEntry* entry = name ? entries->findByName(name) : nullptr;
  if (!entry) {
    reportError(
        kMessageError,
        formatMessage("Tala.Enum.Parse: Not found '%s.%s'.", type.type->name, name ? name : "").c_str(),
        msgctx);
    return;
  }
  context->resultSlot()->setInt(entry->value);
}

}  // namespace

void registerEnum(VMCore& vm) {
  vm.registerFunction("Tala.Enum", "register Parse(string)", &parse);
}

}  // namespace talavm
