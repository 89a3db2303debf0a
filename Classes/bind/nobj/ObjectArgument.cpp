/*
 * Reports a script-side error when a native object setter rejects a value that is not a script
 * object, naming the class and the method's key text.
 */
#include "bind/nobj/ObjectArgument.h"

#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/ReportError.h"

namespace bind {

void reportNotScriptObject(talavm::VMCallContext* context, const char* className, const char* declaration) {
  // The message is built as class name, a dot, then the declaration's key text, and is reported
  // through the calling context's message context.
  talavm::reportError(talavm::kMessageError,
                      talavm::formatMessage("%s.%s: Not a script object", className,
                                            talavm::declarationKeyText(declaration))
                          .c_str(),
                      context->messageContext());
}

}  // namespace bind
