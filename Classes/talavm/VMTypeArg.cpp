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

std::uint64_t VMTypeArg::elementSize() const {
  if (isInline()) return size;
  if (type) return 8;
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

MessageText VMTypeArg::typeName() const {
  return formatMessage("%s", type ? type->name : primitiveName(kind));
}

std::uint64_t VMTypeArg::load(const void* element) const {
  if (isInline()) return reinterpret_cast<std::uintptr_t>(element);
  switch (elementSize()) {
    case 4: {
      std::uint32_t value;
      std::memcpy(&value, element, 4);
      return value;
    }
    case 8: {
      std::uint64_t value;
      std::memcpy(&value, element, 8);
      return value;
    }
    default: return 0;
  }
}

void VMTypeArg::store(void* element, std::uint64_t value) const {
  if (isInline()) {
    const void* source = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(value));
    if (source) {
      std::memmove(element, source, size);
    } else {
      std::memset(element, 0, size);
    }
    return;
  }
  switch (elementSize()) {
    case 4: {
      // A bool register carries its value in bit 0 only; the bytes above may be stale.
      const auto low = static_cast<std::uint32_t>(isPrimitive() && kind == kValueBool ? value & 1 : value);
      std::memcpy(element, &low, 4);
      break;
    }
    case 8: std::memcpy(element, &value, 8); break;
    default: break;
  }
}

void VMTypeArg::storeResult(const VMCallContext* context, std::uint64_t value) const {
  if (!isInline()) {
    context->resultSlot()->bits = value;
    return;
  }
  void* storage = context->resultStorage();
  if (!storage) return;
  store(storage, value);
}

}  // namespace talavm
