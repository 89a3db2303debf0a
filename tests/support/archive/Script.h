#pragma once

// Script code as compiled archives hold it, written call by call: imports each native once, lays out
// call windows, and loads constants from the module's pool.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"

namespace talatest {

class Script {
public:
  // Leaves a window slot as it is (the result slot of a value result).
  static constexpr std::uint8_t kKeep = 0xFF;

  Script(ModuleDef& module, ConstantPool& pool) : module_(module), pool_(pool) {}

  Script& loadFloat(std::uint8_t r, float value) {
    code.opBx(talavm::kOpLoadConst, r, static_cast<std::uint16_t>(pool_.u32(std::bit_cast<std::uint32_t>(value))));
    return *this;
  }
  Script& loadInt(std::uint8_t r, std::int32_t value) {
    code.opBx(talavm::kOpLoadConst, r, static_cast<std::uint16_t>(pool_.u32(static_cast<std::uint32_t>(value))));
    return *this;
  }
  Script& loadBool(std::uint8_t r, bool value) {
    code.op(value ? talavm::kOpLoadTrue : talavm::kOpLoadNull, r);
    return *this;
  }
  Script& loadNull(std::uint8_t r) {
    code.op(talavm::kOpLoadNull, r);
    return *this;
  }
  Script& loadText(std::uint8_t r, const std::string& text) {
    code.opBx(talavm::kOpLoadConstAddress, r, static_cast<std::uint16_t>(pool_.text(text)));
    return *this;
  }
  // Zeroed storage of a registered type on the runner stack, its address in r.
  Script& alloc(std::uint8_t r, const std::string& type) {
    code.opBx(talavm::kOpAllocUpperZeroed, r, name(type));
    return *this;
  }
  // r = the 32-bit field "Type.field" of the struct whose address is in base.
  Script& loadField(std::uint8_t r, std::uint8_t base, const std::string& typeField) {
    code.op(talavm::kOpLoad32Member, r, base, static_cast<std::uint8_t>(name(typeField)));
    return *this;
  }
  Script& move(std::uint8_t to, std::uint8_t from) {
    code.op(talavm::kOpMove, to, from);
    return *this;
  }
  // Moves `slots` into the window from w on (slot 0 first; kKeep skips one) and calls the native.
  Script& call(std::uint8_t w, const std::string& cls, const std::string& declaration,
               std::initializer_list<std::uint8_t> slots = {}) {
    std::uint8_t at = w;
    for (std::uint8_t from : slots) {
      if (from != kKeep) code.op(talavm::kOpMove, at, from);
      ++at;
    }
    code.opBx(talavm::kOpCallNative, w, function(cls, declaration));
    return *this;
  }
  // The probe: "T.Out" statics that record their argument.
  Script& out(std::uint8_t w, const std::string& declaration, std::uint8_t value) {
    return call(w, "T.Out", declaration, {value});
  }
  Script& ret() {
    code.ret();
    return *this;
  }

  CodeBuilder code;

private:
  std::uint16_t name(const std::string& n) { return cached("n:" + n, [&] { return module_.importName(n); }); }
  std::uint16_t function(const std::string& cls, const std::string& declaration) {
    return cached("f:" + cls + "." + declaration, [&] { return module_.importFunction(cls, declaration); });
  }
  template <class Import>
  std::uint16_t cached(const std::string& key, Import import) {
    auto it = slots_.find(key);
    if (it == slots_.end()) it = slots_.emplace(key, static_cast<std::uint16_t>(import())).first;
    return it->second;
  }

  ModuleDef& module_;
  ConstantPool& pool_;
  std::map<std::string, std::uint16_t> slots_;
};

}  // namespace talatest
