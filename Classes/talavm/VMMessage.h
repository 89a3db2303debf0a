#pragma once

#include <cstdint>

namespace talavm {

class VMRunner;
class VMCore;

// Message levels of talavm::reportError.
enum VMMessageLevel : std::uint32_t {
  kMessageNotice = 0,
  kMessageError = 1,
  kMessageFatal = 2,
};

// What the report callback receives; it lives on the reporter's stack, valid only during the call.
struct VMMessage {
  std::uint32_t level;
  const char* text;
  VMRunner* runner;
};

// Who reports: a level-1 or level-2 report stops the runner named here and fails the VM named here.
struct VMMessageContext {
  VMRunner* runner = nullptr;
  VMCore* core = nullptr;
};

}  // namespace talavm
