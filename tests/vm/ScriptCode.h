#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "talavm/RecordAlloc.h"
#include "talavm/VMFunction.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMModule.h"

namespace vmtest {

// Hand-assembled script code for runner and interpreter tests: one module with a constant pool and
// import slots, and functions built instruction by instruction.
class ScriptModule {
public:
  ScriptModule(talavm::IAllocator* allocator, std::uint32_t slotCount)
      : allocator_(allocator), module_(allocator, nullptr) {
    module_.kind = talavm::VMModule::kScript;
    module_.classCount = 0;  // holds no type; the null class slot stays unused
    module_.slotCount = slotCount;
    module_.slots = talavm::allocateZeroed<talavm::VMImportSlot>(allocator, slotCount);
    module_.constants = pool_;
  }
  ~ScriptModule() {
    for (talavm::VMFunction* f : functions_) talavm::destroyRecord(allocator_, f);
  }

  talavm::VMModule* module() { return &module_; }
  talavm::VMImportSlot& slot(std::uint32_t i) { return module_.slots[i]; }
  std::uint8_t* pool() { return pool_; }
  template <class T>
  void constant(std::uint32_t offset, T value) {
    std::memcpy(pool_ + offset, &value, sizeof value);
  }

  // A script function of `registers` registers over `code` (the 4-byte head is added here).
  talavm::VMFunction* function(std::uint8_t registers, const std::vector<std::uint32_t>& code,
                               std::uint8_t flags = talavm::kFunctionExported | talavm::kFunctionHasResult) {
    auto& bytes = codes_.emplace_back();
    bytes = {0, registers, 0, 0};
    for (std::uint32_t word : code) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
    auto* f = talavm::createRecord<talavm::VMFunction>(allocator_, &module_, "f()", 0u, bytes.data(), flags);
    functions_.push_back(f);
    return f;
  }

private:
  talavm::IAllocator* allocator_;
  talavm::VMModule module_;
  alignas(8) std::uint8_t pool_[1024] = {};
  std::vector<std::vector<std::uint8_t>> codes_{};
  std::vector<talavm::VMFunction*> functions_{};
};

// Instruction words: op, A, B, C; Bx and sBx take the bytes of B and C.
constexpr std::uint32_t op(std::uint8_t code, std::uint8_t a = 0, std::uint8_t b = 0, std::uint8_t c = 0) {
  return code | (a << 8) | (b << 16) | (static_cast<std::uint32_t>(c) << 24);
}
constexpr std::uint32_t opBx(std::uint8_t code, std::uint8_t a, std::uint16_t bx) {
  return code | (a << 8) | (static_cast<std::uint32_t>(bx) << 16);
}
constexpr std::uint32_t opSBx(std::uint8_t code, std::uint8_t a, std::int16_t sbx) {
  return opBx(code, a, static_cast<std::uint16_t>(sbx));
}
constexpr std::uint8_t kReturn = 72;

}  // namespace vmtest
