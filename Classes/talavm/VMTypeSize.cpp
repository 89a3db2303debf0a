/*
 * Computes the byte sizes of script types for VMCore from a type word, a type record or an array
 * type name, and reports each failure unless quiet is set. A name first loses its array brackets,
 * its base is sized by sizeOfBase (the type word table, then a type found by the crc32c of the
 * base name), and the result is multiplied by the product of the dimensions. Record sizes come
 * from typeSize. namedType and the kind tests resolve a full name to its record.
 */
#include <cstring>

#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/ReportError.h"
#include "talavm/VMCore.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMTypeName.h"

namespace talavm {

namespace {

void reportSizeFailed(int length, const char* name, VMMessageContext msgctx) {
  reportError(kMessageError, formatMessage("VMCore::sizeOf(\"%.*s\") failed.", length, name).c_str(), msgctx);
}

}  // namespace

// Any kind not handled by the switch, including a class asked for itself, takes the size stored in
// typeSizes_ under the type's hash, or -1 when there is no entry.
std::int64_t VMCore::typeSize(const VMObjectType* type, bool asField) const {
  switch (type->kind) {
    case kKindEnum:
      return 4;
    case kKindReference:
    case kKindRawptr:
      return 8;
    case kKindClass:
      if (asField) return 8;  // a reference; asked for itself, a class takes its instance size
      break;
    default:
      break;
  }
  const VMHashMap::Entry* entry = typeSizes_.find(type->hash);
  return entry ? static_cast<std::int64_t>(entry->value) : -1;
}

std::int64_t VMCore::sizeOfBase(const char* name, std::size_t length, bool asField, VMMessageContext msgctx,
                                bool quiet) {
  // A type word wins over a registered type with the same spelling; word sizes are never 0, so the
  // test also serves as the lookup.
  if (const std::uint32_t word = typeWordSize(name, length)) return word;
  // Only the first length characters are hashed, so an array's base name is looked up without its
  // brackets.
  const VMObjectType* type = findType(crc32c(name, length));
  const std::int64_t size = type ? typeSize(type, asField) : -1;
  if (size < 0 && !quiet) reportSizeFailed(static_cast<int>(length), name, msgctx);
  return size;
}

std::int64_t VMCore::sizeOf(const char* typeName, bool asField, VMMessageContext msgctx, bool quiet) {
  if (!isArrayTypeName(typeName)) return sizeOfBase(typeName, std::strlen(typeName), asField, msgctx, quiet);
  // Elements take at least a register's 8 bytes each.
  std::int64_t element = sizeOfBase(typeName, arrayBaseLength(typeName), true, msgctx, quiet);
  // sizeOfBase has already reported this failure, so no second message is sent.
  if (element < 0) return -1;
  // Example: int[3][4] raises the element from 4 to 8 bytes and has a count of 12, giving 96
  // bytes.
  if (element < 8) element = 8;
  const std::int64_t count = parseArrayCount(typeName);
  std::int64_t size;
  // A bad dimension such as T[] or a product beyond 63 bits is reported under the whole name.
  if (count < 0 || __builtin_mul_overflow(element, count, &size)) {
    if (!quiet) reportSizeFailed(static_cast<int>(std::strlen(typeName)), typeName, msgctx);
    return -1;
  }
  return size;
}

// The failure message looks the name up by the record's hash, since only the record is at hand.
std::int64_t VMCore::sizeOf(const VMObjectType* type, bool asField, VMMessageContext msgctx, bool quiet) {
  const std::int64_t size = typeSize(type, asField);
  if (size < 0 && !quiet) {
    const MessageText name = typeName(type->hash);
    reportSizeFailed(static_cast<int>(std::strlen(name.c_str())), name.c_str(), msgctx);
  }
  return size;
}

const VMObjectType* VMCore::namedType(const char* typeName, VMMessageContext msgctx) const {
  // A type word has no record, so it gives null and no report.
  if (typeWordSize(typeName, std::strlen(typeName)) != 0) return nullptr;
  const VMObjectType* type = findTypeByName(typeName);
  if (type == nullptr) {
    reportError(kMessageError, formatMessage("Not found VMObjectType(\"%s\")", typeName).c_str(), msgctx);
  }
  return type;
}

bool VMCore::isTypeKind(const char* typeName, std::uint32_t kind, VMMessageContext msgctx) const {
  const VMObjectType* type = namedType(typeName, msgctx);
  return type != nullptr && type->kind == kind;
}

// Pods and structs both count as struct types here.
bool VMCore::isStructType(const char* typeName, VMMessageContext msgctx) const {
  const VMObjectType* type = namedType(typeName, msgctx);
  return type != nullptr && (type->kind == kKindPod || type->kind == kKindStruct);
}

}  // namespace talavm
