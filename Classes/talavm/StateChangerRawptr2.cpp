/*
 * Handles script requests for the pointer-held state changer whose states are pod types.
 * setNextState records the name once and copies up to 128 bytes of data into the half of data_
 * that is not current. Errors are reported on the runner given at construction, or with an empty
 * message context when there is none. registerStateChangerRawptr2 exposes only the request method
 * to scripts.
 */
#include "talavm/StateChangerRawptr2.h"

#include <cstring>

#include "talavm/CString.h"
#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace talavm {

std::uint64_t StateChangerRawptr2::stateTypeSize(const char* name) const {
  const VMMessageContext msgctx = runner_ ? runner_->messageContext() : VMMessageContext{};
  const VMObjectType* type = vm_->findTypeByName(name);
  if (!type) {
    reportError(kMessageError, formatMessage("Not found %s", name).c_str(), msgctx);
    return 0;
  }
  // Only pods qualify here; a struct type is reported and sized 0.
  if (type->kind != kKindPod) {
    reportError(kMessageError, formatMessage("%s is not a pod", name).c_str(), msgctx);
    return 0;
  }
  const std::int64_t size = vm_->sizeOf(type, false, msgctx, true);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

void StateChangerRawptr2::setNextState(const char* name, const void* data) {
  // A pending request makes later ones return silently, with nothing reported.
  if (nextName_[0]) return;
  // Copied: the caller's text may be gone by the time the owner enters the state.
  strCopyBounded(nextName_, name ? name : "", sizeof nextName_);
  const std::uint64_t size = stateTypeSize(nextName_);
  // A 200-byte pod exceeds 128 and is reported, yet its name stays pending with no data copied.
  if (size > kStateBuffSize) {
    reportError(kMessageError,
                formatMessage("dataSize(%d) > STATE_BUFF_SIZE(%d)", static_cast<int>(size),
                              static_cast<int>(kStateBuffSize))
                    .c_str(),
                runner_ ? runner_->messageContext() : VMMessageContext{});
    return;
  }
  // With bufferIndex_ 0 the data lands in data_[1]; zero size or null data copies nothing.
  if (size && data) std::memcpy(data_[bufferIndex_ ^ 1], data, size);
}

void StateChangerRawptr2::setNextState(VMCallContext* context) {
  setNextState(context->argString(1), context->regPointer(2));
}

void registerStateChangerRawptr2(VMCore& vm) {
  using S = StateChangerRawptr2;
  constexpr const char* kName = "Tala.StateChangerRawptr2";
  vm.registerRawptr(kName, 8);
  vm.registerMethod(kName, "void setNextState(string,register)", [](VMCallContext* c) {
    invokeMethodWithContext(static_cast<void (S::*)(VMCallContext*)>(&S::setNextState), c, false);
  });
}

}  // namespace talavm
