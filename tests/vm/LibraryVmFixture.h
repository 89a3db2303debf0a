#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ScriptVmFixture.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace vmtest {

// A script VM with the host's collector heap, for the built-in library classes: script code logs
// through the native static "N.Log.hit(string,int)", and natives are called by name on a runner of
// their own, as a script's call would reach them.
class LibraryVmTest : public ScriptVmTest {
 protected:
  static constexpr const char* kHit = "void hit(string,int)";

  LibraryVmTest() {
    host.install(settings);
    resetVm();
    hits().clear();
    onHit() = nullptr;
    core->registerFunction("N.Log", kHit, &hit);
  }
  ~LibraryVmTest() override {
    onHit() = nullptr;
    runner.reset();
    core.reset();  // before the heap it collects in
  }

  // "tag:value" for every hit, in order.
  static std::vector<std::string>& hits() {
    static std::vector<std::string> list;
    return list;
  }
  // Runs inside each hit, on the runner of the script code that logs.
  static std::function<void(talavm::VMCallContext*, const std::string&)>& onHit() {
    static std::function<void(talavm::VMCallContext*, const std::string&)> hook;
    return hook;
  }
  static void hit(talavm::VMCallContext* context) {
    const std::string tag = context->argString(0);
    hits().push_back(tag + ":" + std::to_string(context->argInt(1)));
    if (onHit()) onHit()(context, tag);
  }

  uint16_t hitSlot() { return static_cast<uint16_t>(module.importFunction("N.Log", kHit)); }
  // Code that logs `tag` with the 32-bit member of `this` (register 0) imported as `member`, or 0.
  talatest::CodeBuilder& emitHit(talatest::CodeBuilder& code, const std::string& tag, int member = -1) {
    code.opBx(talavm::kOpLoadConstAddress, 2, static_cast<uint16_t>(pool.text(tag)));
    if (member >= 0)
      code.op(talavm::kOpLoad32Member, 3, 0, static_cast<uint8_t>(member));
    else
      code.op(talavm::kOpLoadNull, 3);
    return code.opBx(talavm::kOpCallNative, 2, hitSlot());
  }
  // A void method of `cls` that only logs.
  void logMethod(talatest::ClassDef& cls, const std::string& declaration, const std::string& tag,
                 int member = -1) {
    talatest::CodeBuilder code;
    emitHit(code, tag, member).ret();
    cls.function(declaration, talatest::kExport, code.code(), 4);
  }

  struct Call {
    uint64_t result;
    bool stopped;  // the calling runner was stopped by a report
  };
  // Calls a function by its full name on a fresh runner with the words given (a native with a result
  // takes a first word for its result slot).
  Call callOn(const std::string& fullName, const std::vector<uint64_t>& args, uint32_t registers = 64) {
    talavm::VMRunner caller(core.get(), registers);
    EXPECT_TRUE(caller.setEntryPointRequired(fullName.c_str())) << fullName;
    for (uint64_t arg : args) caller.pushWord(arg);
    caller.run();
    return {caller.result(), caller.isStopped()};
  }

  static uint64_t word(const void* p) { return reinterpret_cast<uintptr_t>(p); }
  static uint64_t word(const std::string& s) { return word(s.c_str()); }

  // A zeroed collected object of a class, pinned so that it outlives collections.
  void* pinnedObject(const char* className) {
    talavm::VMObjectType* type = core->findTypeByName(className);
    EXPECT_NE(type, nullptr) << className;
    void* object = core->gcAlloc(static_cast<uint64_t>(type->size), type, {});
    core->disableObject(object);
    return object;
  }
  bool isLive(const void* payload) { return core->collector()->heap().isBlock(word(payload)); }
  bool isListed(const talavm::VMRunner* listed) {
    for (talavm::VMRunner* r = core->firstRunner(); r; r = r->next()) {
      if (r == listed) return true;
    }
    return false;
  }

  talavm::VMHostHeap host;
};

}  // namespace vmtest
