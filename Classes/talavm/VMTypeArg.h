#pragma once

#include <cstdint>

#include "talavm/FormatMessage.h"

namespace talavm {

class VMCallContext;
class VMObjectType;

// Value kinds of the primitive script types, as compiled scripts pass them in type arguments.
enum VMValueKind : std::uint32_t {
  kValueBool = 2,
  kValueUint = 5,
  kValueInt = 9,
  kValueFloat = 11,
  kValueString = 16,
  kValueWString = 17,
  kValueObject = 19,
};

// The hidden type argument of a generic native: a primitive value kind (no type record), or a type
// record with the byte size of one value (meaningful for pods and structs).
struct VMTypeArg {
  std::uint32_t kind = 0;
  VMObjectType* type = nullptr;
  std::uint64_t size = 0;

  static VMTypeArg primitive(std::uint32_t kind) { return {kind, nullptr, 0}; }
  static VMTypeArg typed(VMObjectType* type, std::uint64_t size) { return {0, type, size}; }
  // Two slots from `slot` on: the type record (null for a primitive), then a 32-bit word that is the
  // value kind of a primitive and the byte size otherwise.
  static VMTypeArg read(const VMCallContext* context, std::uint32_t slot);

  bool isPrimitive() const { return type == nullptr; }
  bool isObject() const { return isPrimitive() && kind == kValueObject; }
  bool isScalar() const { return isPrimitive() && kind != kValueObject; }
  bool isClass() const;
  bool isEnum() const;
  bool isClassLike() const;
  bool isPod() const;
  bool isRawptr() const;
  bool isStruct() const;
  // Values stored inline and copied by their byte size.
  bool isInline() const { return isPod() || isStruct(); }
  bool isObjectFamily() const { return isObject() || isClass() || isClassLike(); }

  // Bytes one element takes in an array: 4 for the 32-bit kinds, 8 for texts, objects and typed
  // references, the byte size for inline types, 0 for a value kind outside the table.
  std::uint64_t elementSize() const;
  // The type word of a primitive kind ("" outside the table), or the type's full name.
  MessageText typeName() const;

  // An element as a register value: 32-bit kinds zero-extended, 8-byte values as they are, an inline
  // value as its address. A size-0 element reads as 0.
  std::uint64_t load(const void* element) const;
  // A register value into an element: the low 32 bits (bit 0 of a bool), the 8 bytes, or (inline) the bytes at the
  // address it holds; a null address clears the element. A size-0 element is left alone.
  void store(void* element, std::uint64_t value) const;
  // The "register" result of a call: an inline value copied from the address `value` into the
  // caller's storage that slot 0 names, anything else as the 8-byte value of slot 0.
  void storeResult(const VMCallContext* context, std::uint64_t value) const;
};

}  // namespace talavm
