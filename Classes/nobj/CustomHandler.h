#pragma once

#include <cstdint>

#include "talavm/VMFunctionRef.h"
#include "talavm/VMObjectRef.h"
#include "talavm/VMRunner.h"

namespace talavm {
class VMCore;
}

namespace nobj {

// The hooks of a character's custom object: found by name once per setObject, run on a runner of
// their own. The custom object is pinned while held.
class CustomHandler {
public:
  static constexpr std::uint32_t kRegisters = 2048;
  enum Hook : std::int32_t {
    kOnStateChanged,  // resolved and held; no phase calls it
    kOnProcBegin,
    kOnProcUpdate,
    kOnProcEnd,
    kOnPause,
    kHookCount,
  };

  explicit CustomHandler(talavm::VMCore* vm) : runner_(vm, kRegisters) {}
  ~CustomHandler();
  CustomHandler(const CustomHandler&) = delete;
  CustomHandler& operator=(const CustomHandler&) = delete;

  // Null clears the object and every hook. A value that is no script object is refused: false, and
  // nothing changes.
  bool setObject(talavm::VMObjectRef object);
  talavm::VMObjectRef object() const { return object_; }
  talavm::VMFunctionRef hook(Hook index) const { return hooks_[index]; }

  // Runs the hook once with the object (and the bool for onPause); a hook that waited in an earlier
  // call is abandoned. Nothing without an object or a hook.
  void call(Hook index);
  void call(Hook index, bool argument);

private:
  bool prepare(Hook index);

  talavm::VMRunner runner_;
  talavm::VMObjectRef object_;
  talavm::VMFunctionRef hooks_[kHookCount];
};

}  // namespace nobj
