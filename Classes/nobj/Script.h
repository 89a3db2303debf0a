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
  // What holds a script (or a state machine, see StateChanger) whose code may delete the holder: a
  // holder deleted while the script runs waits for the script's outermost call to return, and is then
  // told so.
  class Holder {
  public:
    // May destroy the holder, and with it the script.
    virtual void scriptReturned() = 0;

  protected:
    ~Holder() = default;
  };

  static constexpr std::uint32_t kMainRegisters = 160;
  static constexpr std::uint32_t kCallbackRegisters = 32;
  static constexpr std::uint32_t kClassNameCapacity = 64;
  static constexpr std::uint32_t kDeclarationCapacity = 128;
  static constexpr const char* kDefaultMethod = "Exec";

  explicit Script(talavm::VMCore* vm, Holder* holder = nullptr);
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
  void update();
  bool isEnd() const { return main_.isFinished(); }
  // True while start, stop or update runs script code: the script must outlive the call.
  bool isRunning() const { return runDepth_ > 0; }

  talavm::VMObjectRef target() const { return target_; }
  const char* targetClassName() const { return targetClassName_; }
  talavm::VMObjectRef callbackObject() const { return callbackObject_; }
  talavm::VMRunner& mainRunner() { return main_; }

private:
  enum Callback { kRequested, kAborted, kCallbackCount };

  // Counts the calls running script code; the holder hears when the outermost one returns.
  class Run {
  public:
    explicit Run(Script& script) : script_(script) { ++script_.runDepth_; }
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

  private:
    Script& script_;
  };

  void callback(Callback n);

  talavm::VMRunner main_;
  talavm::VMObjectRef target_;
  char targetClassName_[kClassNameCapacity] = {};
  talavm::VMRunner callbackRunner_;
  talavm::VMObjectRef callbackObject_;
  talavm::VMFunctionRef callbacks_[kCallbackCount];
  Holder* holder_;
  std::int32_t runDepth_ = 0;
};

}  // namespace nobj
