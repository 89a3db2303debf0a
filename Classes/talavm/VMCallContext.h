#pragma once

#include <cstdint>

#include "talavm/VMObjectRef.h"
#include "talavm/VMRegister.h"
#include "talavm/VMRunner.h"

namespace talavm {

// What a native thunk receives: the calling runner, whose native window holds the call's slots.
// A member with a result finds the result slot in slot 0, `this` in slot 1 and its arguments from
// slot 2; a member without result `this` in slot 0; a static its arguments from slot 1 (with a
// result) or slot 0 (without).
class VMCallContext {
public:
  explicit VMCallContext(VMRunner* runner) : runner_(runner) {}

  VMRunner* runner() const { return runner_; }
  VMRegister* reg(std::uint32_t i) const { return runner_->reg(i); }
  std::uint64_t regValue(std::uint32_t i) const { return reg(i)->bits; }
  std::int32_t argInt(std::uint32_t i) const { return reg(i)->asInt(); }
  std::uint32_t argUint(std::uint32_t i) const { return reg(i)->asUint(); }
  float argFloat(std::uint32_t i) const { return reg(i)->asFloat(); }
  bool argBool(std::uint32_t i) const { return reg(i)->asBool(); }
  void* regPointer(std::uint32_t i) const { return reg(i)->asPointer<void>(); }
  const char* argString(std::uint32_t i) const { return reg(i)->asPointer<const char>(); }
  VMObjectRef argObject(std::uint32_t i) const { return VMObjectRef::make(regPointer(i)); }
  VMRegister* resultSlot() const { return reg(0); }
  // The caller's storage for a value-struct result.
  void* resultStorage() const { return regPointer(0); }
  void returnObject(VMObjectRef object) const { resultSlot()->setPointer(object.get()); }
  // The context for reports made on the calling runner's behalf.
  VMMessageContext messageContext() const { return runner_->messageContext(); }

private:
  VMRunner* runner_;
};

inline VMRunner* runnerOf(const VMCallContext* context) { return context->runner(); }

// Result stores at a result slot: 32 bits for numbers, one byte (0 or 1) for a bool.
inline void storeInt(VMRegister* at, std::int32_t value) { at->setInt(value); }
inline void storeUint(VMRegister* at, std::uint32_t value) { at->setUint(value); }
inline void storeBool(VMRegister* at, bool value) { at->setBool(value); }
inline void storeFloat(VMRegister* at, float value) { at->setFloat(value); }
// 64-bit pointer results: a native object, 8-bit text and 16-bit text that the native keeps alive.
inline void storePointerResult(VMRegister* at, const void* object) { at->setPointer(object); }
inline void storeStringResult(VMRegister* at, const char* text) { at->setPointer(text); }
inline void storeWStringResult(VMRegister* at, const char16_t* text) { at->setPointer(text); }

}  // namespace talavm
