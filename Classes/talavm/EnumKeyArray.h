#pragma once

#include <cstdint>

#include "talavm/VMTypeArg.h"

namespace talavm {

class VMCallContext;
class VMCore;

// The native data of a "Tala.EnumKeyArray" object: a fixed array indexed by the values of an enum,
// as many elements as the enum's entry "TERM" says, zeroed at creation. The storage is a raw collected
// block that the array's payload keeps alive; it is scanned, so object elements live as long as the
// array does.
class EnumKeyArray {
 public:
  int count() const { return static_cast<int>(count_); }
  // "register opIndexGet(register)": the element at the key in slot 2, into slot 0.
  void get(VMCallContext* context) const;
  // "void opIndexSet(register,register)": the value in slot 2 into the element at the key in slot 1.
  void set(VMCallContext* context);
  // "Tala.EnumKeyArray Generic()": key type in slots 1 and 2, element type in slots 3 and 4.
  static void create(VMCallContext* context);

  const VMTypeArg& keyType() const { return keyType_; }
  const VMTypeArg& elementType() const { return elementType_; }
  void* storage() const { return storage_; }

 private:
  // The element of a key, or null for a key outside 0 to count - 1 (or no storage).
  std::uint8_t* element(std::uint64_t key) const;

  VMTypeArg keyType_;
  VMTypeArg elementType_;
  std::uint32_t count_;
  std::uint8_t* storage_;
};

static_assert(sizeof(EnumKeyArray) == 64, "the registered native size of Tala.EnumKeyArray");

// Registers "Tala.EnumKeyArray".
void registerEnumKeyArray(VMCore& vm);

}  // namespace talavm
