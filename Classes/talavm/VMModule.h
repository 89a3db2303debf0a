#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMBase.h"
#include "talavm/VMTranslatedCode.h"

namespace talavm {

class VMObjectType;
struct VMImportSlot;

// A unit of types: a module loaded from an archive image, or the native module that registration
// makes for one native type. It owns its type records and import slots.
class VMModule : public VMBase {
public:
  enum Kind : std::uint32_t { kScript = 0, kNative = 1 };

  // A native module holding its one type.
  VMModule(IAllocator* allocator, VMObjectType* type);
  // A script module, empty until read from its image.
  explicit VMModule(IAllocator* allocator) : allocator(allocator), kind(kScript) {}
  ~VMModule();
  VMModule(const VMModule&) = delete;
  VMModule& operator=(const VMModule&) = delete;

  // The first type of the module with that hash, or null.
  VMObjectType* findType(std::uint32_t hash) const;
  bool isNative() const { return kind == kNative; }

  IAllocator* allocator;
  std::uint32_t kind;
  std::uint8_t linked = 0;
  const std::uint8_t* image = nullptr;
  const std::uint8_t* root = nullptr;
  const std::uint8_t* imageEnd = nullptr;   // end of the image bytes that can be read
  const std::uint8_t* constants = nullptr;  // first byte after the pool's word
  std::uint32_t constantWord = 0;
  const std::uint8_t* imports = nullptr;    // importCount little-endian u32 name hashes
  std::uint32_t importCount = 0;
  std::uint32_t slotCount = 0;
  VMImportSlot* slots = nullptr;
  std::uint32_t classCount = 0;
  VMObjectType** classes = nullptr;
  VMTranslatedCode translated;  // its verified code as the interpreter runs it
};

}  // namespace talavm
