/*
 * Implements the type-record side of VMTypeArg: reading the two argument slots, the kind tests
 * against the record, and moving inline values (pods and structs). A register never holds an
 * inline value itself, only its address, so a load hands out the element's address and a store
 * copies size bytes from the address the register holds. Other typed values take 8 bytes and go
 * through the shared sized helpers.
 */
#include "talavm/VMTypeArg.h"

#include <cstring>

#include "talavm/VMCallContext.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

const char* primitiveName(std::uint32_t kind) {
  switch (kind) {
    case kValueBool: return "bool";
    case kValueUint: return "uint";
    case kValueInt: return "int";
    case kValueFloat: return "float";
    case kValueString: return "string";
    case kValueWString: return "wstring";
    case kValueObject: return "object";
    default: return "";
  }
}

}  // namespace

// A non-null record in the first slot selects the typed form, and the word in the next slot is
// then read as the byte size rather than a value kind.
VMTypeArg VMTypeArg::read(const VMCallContext* context, std::uint32_t slot) {
  auto* type = static_cast<VMObjectType*>(context->regPointer(slot));
  const std::uint32_t word = context->argUint(slot + 1);
  return type ? typed(type, word) : primitive(word);
}

bool VMTypeArg::isClass() const { return type && type->kind == kKindClass; }
bool VMTypeArg::isEnum() const { return type && type->kind == kKindEnum; }
bool VMTypeArg::isClassLike() const { return type && type->kind == kKindReference; }
bool VMTypeArg::isPod() const { return type && type->kind == kKindPod; }
bool VMTypeArg::isRawptr() const { return type && type->kind == kKindRawptr; }
bool VMTypeArg::isStruct() const { return type && type->kind == kKindStruct; }

std::uint64_t VMTypeArg::typedElementSize() const { return isInline() ? size : 8; }

// A primitive kind outside the table formats as an empty name.
MessageText VMTypeArg::typeName() const {
  return formatMessage("%s", type ? type->name : primitiveName(kind));
}

// An inline element reads as its own address, so the caller gets a pointer into the array and not
// a copy.
std::uint64_t VMTypeArg::loadTyped(const void* element) const {
  if (isInline()) return reinterpret_cast<std::uintptr_t>(element);
  return loadSized(element, 8);
}

void VMTypeArg::storeTyped(void* element, std::uint64_t value) const {
  if (isInline()) {
    const void* source = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(value));
    // A null address clears the element instead of copying from it.
    if (source) {
      std::memmove(element, source, size);
    } else {
      std::memset(element, 0, size);
    }
    return;
  }
  storeSized(element, value, 8);
}

void VMTypeArg::storeTypedElement(void* storage, std::uint64_t index, std::uint64_t value) const {
  storeTyped(static_cast<std::uint8_t*>(storage) + index * typedElementSize(), value);
}

void VMTypeArg::storeResult(const VMCallContext* context, std::uint64_t value) const {
  // Non-inline results go straight into the bits of slot 0.
  if (!isInline()) {
    context->resultSlot()->bits = value;
    return;
  }
  // An inline result needs the caller's storage; when there is none, the value is dropped without
  // a report.
  void* storage = context->resultStorage();
  if (!storage) return;
  store(storage, value);
}

}  // namespace talavm
