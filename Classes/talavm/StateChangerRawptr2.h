#pragma once

#include <cstdint>

#include "talavm/StateChangerClass.h"

namespace talavm {

class VMCallContext;
class VMCore;
class VMRunner;

// "Tala.StateChangerRawptr2": a native state changer that scripts hold by pointer, whose states are
// native value structs (pods) of at most 128 bytes. Scripts can only request its next state; a
// request is ignored while another is pending. Its owner makes it and clears the pending request.
class StateChangerRawptr2 : public IStateChanger {
 public:
  static constexpr std::uint64_t kStateBuffSize = 128;

  // `runner` names the reports of the requests.
  StateChangerRawptr2(VMCore* vm, VMRunner* runner) : vm_(vm), runner_(runner) {}

  // The state named in slot 1 with the data whose address slot 2 holds. The name is copied.
  void setNextState(VMCallContext* context);
  void setNextState(const char* name, const void* data);

  // The pending name, or null.
  const char* nextStateName() const { return nextName_[0] ? nextName_ : nullptr; }
  std::uint32_t bufferIndex() const { return bufferIndex_; }
  const std::uint8_t* currentData() const { return data_[bufferIndex_]; }
  const std::uint8_t* nextData() const { return data_[bufferIndex_ ^ 1]; }

 private:
  // The byte size of the pod type named, or 0 after a report.
  std::uint64_t stateTypeSize(const char* name) const;

  VMCore* vm_;
  VMRunner* runner_;
  std::uint8_t data_[2][kStateBuffSize] = {};
  std::uint32_t bufferIndex_ = 0;
  char nextName_[StateChangerClass::kNameCapacity] = {};
};

// Registers "Tala.StateChangerRawptr2".
void registerStateChangerRawptr2(VMCore& vm);

}  // namespace talavm
