#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMBase.h"

namespace talavm {

struct VMField;
class VMFunction;
class VMEnumList;

// Type kinds; loaded classes and registered native types share the numbers.
enum VMTypeKind : std::uint32_t {
  kKindClass = 1,          // reference type with instance layout
  kKindEnum = 2,
  kKindReference = 3,      // reference type without instance layout
  kKindPod = 4,            // native value struct
  kKindRawptr = 5,         // native object held by an 8-byte pointer
  kKindStruct = 6,         // value struct of the archive
  kKindHolder = 8,         // holder of native static functions only
};

enum VMTypeFlag : std::uint8_t {
  kTypeNoLayout = 0x01,    // every field is a variable
  kTypeFinalizer = 0x02,   // the last function is "void ~this()"
  kTypeOwnsBases = 0x04,   // `bases` is an array that the type owns
  kTypePrepared = 0x08,    // functions registered and layout done
};

// A type: its name, its fields and functions, its bases. Text pointers are kept, never copied.
class VMObjectType : public VMBase {
public:
  // A registered native type: no fields, room for `methodCapacity` members. A class (kind 1) gets an
  // empty base array of its own.
  VMObjectType(IAllocator* allocator, const char* name, std::uint32_t kind, std::uint8_t flags,
               std::uint32_t methodCapacity);
  // What a class record of a loaded module gives.
  struct Record {
    const char* name;
    std::uint32_t hash;
    std::uint32_t kind;
    std::uint8_t flags;
  };
  VMObjectType(IAllocator* allocator, const Record& record)
      : allocator(allocator), name(record.name), hash(record.hash), kind(record.kind), flags(record.flags) {}
  ~VMObjectType();
  VMObjectType(const VMObjectType&) = delete;
  VMObjectType& operator=(const VMObjectType&) = delete;

  // False when the function list is full; the caller keeps the function.
  bool appendFunction(VMFunction* function);

  // Whether `other` is among the bases, followed recursively. A type is not its own subclass: the
  // "is" operator compares hashes itself first.
  bool isSubclassOf(const VMObjectType* other) const;

  // An enum (kind 2) that has an entry list.
  bool hasEnumEntries() const { return kind == kKindEnum && enumList != nullptr; }
  // The entry list of such an enum; null otherwise.
  const VMEnumList* enumEntries() const { return hasEnumEntries() ? enumList : nullptr; }

  IAllocator* allocator;
  const char* name;
  std::uint32_t hash;
  std::int64_t size = -1;  // instance size of a class; -1 until known
  std::uint32_t fieldCount = 0;
  VMField** fields = nullptr;
  std::uint32_t functionCount = 0;
  std::uint32_t functionCapacity = 0;
  VMFunction** functions = nullptr;
  std::uint32_t baseCount = 0;
  VMObjectType** bases = nullptr;
  // Kinds 1 and 3 of a loaded module before link: baseCount import indexes, read in place.
  const std::uint8_t* baseImports = nullptr;
  VMEnumList* enumList = nullptr;  // kind 2; null for an enum without entries
  std::uint32_t kind;
  std::uint8_t flags;
};

}  // namespace talavm
