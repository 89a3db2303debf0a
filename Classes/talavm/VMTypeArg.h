#pragma once

#include <cstdint>
#include <cstring>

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
  std::uint64_t elementSize() const { return type ? typedElementSize() : primitiveSize(kind); }
  // The element bytes of a primitive value kind.
  static constexpr std::uint64_t primitiveSize(std::uint32_t kind) {
    switch (kind) {
      case kValueBool:
      case kValueUint:
      case kValueInt:
      case kValueFloat: return 4;
      case kValueString:
      case kValueWString:
      case kValueObject: return 8;
      default: return 0;
    }
  }
  // The type word of a primitive kind ("" outside the table), or the type's full name.
  MessageText typeName() const;

  // An element as a register value: 32-bit kinds zero-extended, 8-byte values as they are, an inline
  // value as its address. A size-0 element reads as 0.
  std::uint64_t load(const void* element) const {
    return type ? loadTyped(element) : loadSized(element, primitiveSize(kind));
  }
  // A register value into an element: the low 32 bits (bit 0 of a bool), the 8 bytes, or (inline) the bytes at the
  // address it holds; a null address clears the element. A size-0 element is left alone.
  void store(void* element, std::uint64_t value) const {
    if (type) {
      storeTyped(element, value);
      return;
    }
    storeSized(element, primitiveBits(value), primitiveSize(kind));
  }
  // load and store of element `index` of an array of these values at `storage`.
  std::uint64_t loadElement(const void* storage, std::uint64_t index) const {
    if (type) return loadTyped(static_cast<const std::uint8_t*>(storage) + index * typedElementSize());
    const std::uint64_t bytes = primitiveSize(kind);
    return loadSized(static_cast<const std::uint8_t*>(storage) + index * bytes, bytes);
  }
  void storeElement(void* storage, std::uint64_t index, std::uint64_t value) const {
    if (type) {
      storeTypedElement(storage, index, value);
      return;
    }
    const std::uint64_t bytes = primitiveSize(kind);
    storeSized(static_cast<std::uint8_t*>(storage) + index * bytes, primitiveBits(value), bytes);
  }
  // The "register" result of a call: an inline value copied from the address `value` into the
  // caller's storage that slot 0 names, anything else as the 8-byte value of slot 0.
  void storeResult(const VMCallContext* context, std::uint64_t value) const;

private:
  // The same for a value with a type record.
  std::uint64_t typedElementSize() const;
  std::uint64_t loadTyped(const void* element) const;
  void storeTyped(void* element, std::uint64_t value) const;
  void storeTypedElement(void* storage, std::uint64_t index, std::uint64_t value) const;
  // What a primitive element keeps of a register value: a bool register carries its value in bit 0
  // only, the bytes above may be stale.
  std::uint64_t primitiveBits(std::uint64_t value) const { return kind == kValueBool ? value & 1 : value; }
  // A value of 4 or 8 element bytes; any other size reads as 0 and is not written.
  static std::uint64_t loadSized(const void* element, std::uint64_t size) {
    if (size == 4) {
      std::uint32_t value;
      std::memcpy(&value, element, 4);
      return value;
    }
    if (size == 8) {
      std::uint64_t value;
      std::memcpy(&value, element, 8);
      return value;
    }
    return 0;
  }
  static void storeSized(void* element, std::uint64_t value, std::uint64_t size) {
    if (size == 4) {
      const auto low = static_cast<std::uint32_t>(value);
      std::memcpy(element, &low, 4);
    } else if (size == 8) {
      std::memcpy(element, &value, 8);
    }
  }
};

}  // namespace talavm
