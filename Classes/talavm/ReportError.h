#pragma once

#include <cstdint>

#include "talavm/VMMessage.h"

namespace talavm {

// The one path of every notice and error of the VM: tells the host through the report callback,
// stops the runner and fails the VM that the context names (levels 1 and 2), then calls the error
// hook (level 1) or the fatal hook (level 2).
void reportError(std::uint32_t level, const char* message, VMMessageContext msgctx);

// Shows and keeps nothing.
void defaultReportCallback(const VMMessage* message);

}  // namespace talavm
