#pragma once

#include <cstdint>

#include "talavm/VMFunctionRef.h"
#include "talavm/VMObjectRef.h"
#include "talavm/VMRunner.h"

namespace talavm {
class VMCore;
}

namespace nobj {

// One long-running script call per object: a script function that takes the target and may suspend
// between frames. Starting a new call stops the old one. The callback object hears when a call is
// requested ("onScriptRequested()") and when an unfinished call is aborted ("onScriptAborted()");
// callbacks run on a runner of their own, so they never disturb the main runner's pushed argument.
// The target and the callback object are pinned while held.
class Script {
public:
  static constexpr std::uint32_t kMainRegisters = 160;
  static constexpr std::uint32_t kCallbackRegisters = 32;
  static constexpr std::uint32_t kClassNameCapacity = 64;
  static constexpr std::uint32_t kDeclarationCapacity = 128;
  static constexpr const char* kDefaultMethod = "Exec";

  explicit Script(talavm::VMCore* vm);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Null clears the target. A value that is no script object (neither a live collected object nor a
  // native made by "New") is refused: false, and nothing changes.
  bool setObj(talavm::VMObjectRef target);
  // Null clears the callback object and its callbacks; false as for setObj.
  bool setCallback(talavm::VMObjectRef object);
  void start(const char* className) { start(className, kDefaultMethod); }
  void start(const char* className, const char* methodName);
  void stop();
  void clear() { stop(); }
  void update() { main_.run(); }
  bool isEnd() const { return main_.isFinished(); }

  talavm::VMObjectRef target() const { return target_; }
  const char* targetClassName() const { return targetClassName_; }
  talavm::VMObjectRef callbackObject() const { return callbackObject_; }
  talavm::VMRunner& mainRunner() { return main_; }

private:
  enum Callback { kRequested, kAborted, kCallbackCount };

  void callback(Callback n);

  talavm::VMRunner main_;
  talavm::VMObjectRef target_;
  char targetClassName_[kClassNameCapacity] = {};
  talavm::VMRunner callbackRunner_;
  talavm::VMObjectRef callbackObject_;
  talavm::VMFunctionRef callbacks_[kCallbackCount];
};

}  // namespace nobj
