#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ScriptVmFixture.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"

namespace vmtest {

// Script tests of the built-in library classes: a VM with the host's collector heap, and script
// functions that call one library member each, building its call window the way compiled code does
// (type arguments loaded from imports, texts from the constant pool, new objects by op 103).
class LibraryScriptTest : public ScriptVmTest {
 protected:
  // What the script puts into one slot of the member's call window.
  struct In {
    enum Kind { kParam, kNull, kWord, kText, kType, kSize, kNew } kind;
    uint32_t value = 0;
    std::string name = {};
  };
  static In param(uint32_t i) { return {In::kParam, i}; }
  static In none() { return {In::kNull}; }
  static In word(uint32_t value) { return {In::kWord, value}; }
  static In text(std::string value) { return {In::kText, 0, std::move(value)}; }
  // A type argument: the type record, then its size word; a primitive one is null and its kind.
  static std::vector<In> typeArg(std::string name) { return {{In::kType, 0, name}, {In::kSize, 0, name}}; }
  static std::vector<In> primitiveArg(uint32_t kind) { return {none(), word(kind)}; }
  // A new zero-filled object of the type (the window of a constructor).
  static In newObject(std::string name) { return {In::kNew, 0, std::move(name)}; }

  LibraryScriptTest() {
    host.install(settings);
    resetVm();
  }
  ~LibraryScriptTest() override {
    runner.reset();
    core.reset();
  }

  // Defines the script function `declaration` (its parameters as the script's own: from register 1
  // with a result, from 0 without) which fills a window with `window`, calls the library member
  // `member` of `className` and, when it has a result, returns slot 0 of the window.
  std::string forward(const std::string& declaration, bool hasResult, const std::string& className,
                      const std::string& member, const std::vector<In>& window) {
    const auto w = static_cast<uint8_t>(hasResult ? 1 + countParams(declaration) : countParams(declaration));
    talatest::CodeBuilder code;
    for (size_t i = 0; i < window.size(); ++i) {
      const auto at = static_cast<uint8_t>(w + i);
      const In& in = window[i];
      switch (in.kind) {
        case In::kParam:
          code.op(talavm::kOpMove, at, static_cast<uint8_t>(in.value + (hasResult ? 1 : 0)));
          break;
        case In::kNull:
          code.op(talavm::kOpLoadNull, at);
          break;
        case In::kWord:
          code.opBx(talavm::kOpLoadConst, at, static_cast<uint16_t>(pool.u32(in.value)));
          break;
        case In::kText:
          code.opBx(talavm::kOpLoadConstAddress, at, static_cast<uint16_t>(pool.text(in.name)));
          break;
        case In::kType:
          code.opBx(talavm::kOpLoadType, at, importOf(in.name));
          break;
        case In::kSize:
          code.opBx(talavm::kOpSizeOf, at, importOf(in.name));
          break;
        case In::kNew:
          code.opBx(talavm::kOpNew, at, importOf(in.name));
          break;
      }
    }
    code.opBx(talavm::kOpCallNative, w, static_cast<uint16_t>(module.importFunction(className, member)));
    if (hasResult) code.op(talavm::kOpMove, 0, w);
    code.ret();
    const uint8_t flags = hasResult ? talatest::kExport | talatest::kHasResult : talatest::kExport;
    const std::string name = define(declaration, code, static_cast<uint8_t>(w + window.size()), flags);
    windows[name] = w;
    return name;
  }
  // Slot 0 of the member's window after a call of the forwarding function (entered with an empty
  // stack): what the member wrote there, also when a report stopped the run before the function
  // returned it.
  uint64_t windowSlot(const std::string& name) const { return runner->stackSlot(windows.at(name))->bits; }
  static std::vector<In> join(std::vector<In> a, const std::vector<In>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  void* callObject(const std::string& name, const std::vector<uint64_t>& args = {}) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(call(name, args)));
  }
  static uint64_t ref(const void* p) { return reinterpret_cast<uintptr_t>(p); }
  static uint64_t ref(const std::string& s) { return reinterpret_cast<uintptr_t>(s.c_str()); }

  // The runners of the VM, the scene's own included.
  uint32_t runnerCount() const {
    uint32_t n = 0;
    for (const talavm::VMRunner* r = core->firstRunner(); r; r = r->next()) ++n;
    return n;
  }
  bool isLive(const void* payload) {
    return core->collector()->heap().isBlock(reinterpret_cast<std::uintptr_t>(payload));
  }
  void collect() { core->collector()->collect(); }
  // Clears the registers of the test's runner, so that nothing it called keeps objects alive.
  void forgetRegisters() {
    for (uint32_t i = 0; i < runner->registerCount(); ++i) runner->stackSlot(i)->bits = 0;
  }

  talavm::VMHostHeap host;
  std::map<std::string, uint8_t> windows;

 private:
  uint16_t importOf(const std::string& name) { return static_cast<uint16_t>(module.importName(name)); }
  static uint32_t countParams(const std::string& declaration) {
    const std::string params = declaration.substr(declaration.find('(') + 1);
    if (params[0] == ')') return 0;
    uint32_t n = 1;
    for (char c : params) n += c == ',';
    return n;
  }
};

}  // namespace vmtest
