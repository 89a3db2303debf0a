/*
 * Builds the request in one pass: it finds the class by name, checks that it is a class, takes its
 * size, then finds the constructor by the hash of "Class.declaration". Each failure is reported
 * through msgctx, and the fields not yet set keep their defaults.
 */
#include "talavm/VMInstanceRequest.h"

#include <cstring>

#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/ReportError.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMObjectType.h"

namespace talavm {

VMInstanceRequest::VMInstanceRequest(VMCore* core, const char* className, const char* constructorDeclaration,
                                     VMMessageContext msgctx) {
  VMObjectType* type = core->findTypeByName(className);
  if (!type) {
    reportError(kMessageError, formatMessage("Not find objectType '%s'", className).c_str(), msgctx);
    return;
  }
  type_ = type;
  if (type->kind != kKindClass) {
    reportError(kMessageError, formatMessage("'%s' is not class", className).c_str(), msgctx);
    return;
  }
  // A negative or zero size from sizeOf leaves the instance size at 0.
  const std::int64_t size = core->sizeOf(type, false, msgctx, false);
  size_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;

  const MessageText fullName = formatMessage("%s.%s", className, constructorDeclaration);
  constructor_ = core->findExportedFunction(nameHash(fullName.c_str()), nullptr, msgctx, true);
  // A missing default constructor is not an error; any other missing constructor is reported, and
  // construction still proceeds.
  if (!constructor_ && std::strcmp(constructorDeclaration, "this()") != 0) {
    reportError(kMessageError, formatMessage("Not find function '%s'", fullName.c_str()).c_str(), msgctx);
  }
}

VMFunctionRef VMInstanceRequest::constructorRef() const {
  if (!constructor_) return {};
  // Native constructors carry no module.
  return {constructor_, constructor_->isScriptCode() ? constructor_->module : nullptr};
}

}  // namespace talavm
