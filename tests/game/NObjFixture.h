#pragma once

// Characters over a VM with the collector heap: the "NObj" namespace registered, a script archive with
// the state-machine builder "NObj.TalaObjectBuilder" and custom classes whose hooks log through
// "N.Log.hit(string,int)", so that a test reads what ran, in order, as "tag:value".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bind/nobj/Namespace.h"
#include "bind/util/Namespace.h"
#include "bind/zem/Namespace.h"
#include "nobj/CharaUpdater.h"
#include "nobj/SChara.h"
#include "talavm/VMCallContext.h"
#include "vm/LibraryVmFixture.h"

namespace gametest {

// Helpers are public so that table rows (lambdas) can use them.
class NObjTest : public vmtest::LibraryVmTest {
public:
  // "T.Custom" has every hook and logs "begin", "update", "end", "pause" with its id, "paused" with the
  // argument and "changed" from "onStateChanged()"; "T.Other" has only "onProcUpdate()" ("other").
  static constexpr const char* kCustom = "T.Custom";
  static constexpr const char* kOther = "T.Other";

  NObjTest() { registerNamespaces(); }
  // Characters and updaters go before the VM they run on.
  ~NObjTest() override {
    for (nobj::SChara* c : charas) nobj::SChara::Delete(c);
    for (nobj::CharaUpdater* u : updaters) nobj::CharaUpdater::Delete(u);
  }

  void registerNamespaces() {
    bind::zem::registerNamespace(*core);
    bind::util::registerNamespace(*core);
    bind::registerNObj(*core);
  }

  // The builder: logs "builder" with its argument, then answers a new state machine of that many procs
  // (or, with `answer` false, null).
  void addBuilder(bool answer = true) {
    talatest::CodeBuilder code;
    code.opBx(talavm::kOpLoadConstAddress, 2, static_cast<std::uint16_t>(pool.text("builder")))
        .op(talavm::kOpMove, 3, 1)
        .opBx(talavm::kOpCallNative, 2, hitSlot());
    if (answer) {
      code.opBx(talavm::kOpNew, 4, static_cast<std::uint16_t>(module.importName("Tala.StateChangerClass")))
          .op(talavm::kOpMove, 5, 4)
          .op(talavm::kOpMove, 6, 1)
          .opBx(talavm::kOpCallNative, 5,
                static_cast<std::uint16_t>(module.importFunction("Tala.StateChangerClass", "void this(int)")))
          .op(talavm::kOpMove, 0, 4);
    } else {
      code.op(talavm::kOpLoadNull, 0);
    }
    code.ret();
    module.addClass("NObj.TalaObjectBuilder")
        .function("object CreateStateChangerClass(int)", talatest::kExport | talatest::kHasResult, code.code(), 8);
  }

  // The custom classes; their one field "id" is at offset 0.
  void addCustomClasses() {
    auto& custom = module.addClass(kCustom);
    custom.field("id", "int");
    const int id = static_cast<int>(module.importName(std::string(kCustom) + ".id"));
    logMethod(custom, "void onStateChanged()", "changed", id);
    logMethod(custom, "void onProcBegin()", "begin", id);
    logMethod(custom, "void onProcUpdate()", "update", id);
    logMethod(custom, "void onProcEnd()", "end", id);
    talatest::CodeBuilder pause;
    emitHit(pause, "pause", id);
    pause.opBx(talavm::kOpLoadConstAddress, 2, static_cast<std::uint16_t>(pool.text("paused")))
        .op(talavm::kOpMove, 3, 1)
        .opBx(talavm::kOpCallNative, 2, hitSlot())
        .ret();
    custom.function("void onPause(bool)", talatest::kExport, pause.code(), 4);

    auto& other = module.addClass(kOther);
    other.field("id", "int");
    logMethod(other, "void onProcUpdate()", "other", static_cast<int>(module.importName(std::string(kOther) + ".id")));
  }

  // A script runner's callback class "T.Cb": its two callbacks log "requested" and "aborted" with the
  // object's id.
  void addCallbackClass() {
    auto& cb = module.addClass("T.Cb");
    cb.field("id", "int");
    const int id = static_cast<int>(module.importName("T.Cb.id"));
    logMethod(cb, "void onScriptRequested()", "requested", id);
    logMethod(cb, "void onScriptAborted()", "aborted", id);
  }

  // A custom object with its id, pinned by the test.
  void* custom(std::int32_t id, const char* className = kCustom) {
    void* object = pinnedObject(className);
    *static_cast<std::int32_t*>(object) = id;
    return object;
  }

  // A character made as "NObj.SChara New()" makes it, with a custom object of that id (0: none); the
  // builder's hit is dropped from the log.
  nobj::SChara* chara(std::int32_t id = 0, const char* className = kCustom) {
    talavm::VMRunner caller(core.get(), 16);
    talavm::VMCallContext context(&caller);
    nobj::SChara* made = nobj::SChara::New(&context);
    if (!hits().empty() && hits().back() == "builder:1") hits().pop_back();
    if (made != nullptr && id != 0) made->setCustom(talavm::VMObjectRef::make(custom(id, className)));
    if (made != nullptr) charas.push_back(made);
    return made;
  }
  nobj::CharaUpdater* updater() {
    updaters.push_back(nobj::CharaUpdater::New());
    return updaters.back();
  }
  // Deletes what the test made, as the script's "Delete" does.
  void destroy(nobj::SChara* c) {
    std::erase(charas, c);
    nobj::SChara::Delete(c);
  }
  void destroy(nobj::CharaUpdater* u) {
    std::erase(updaters, u);
    nobj::CharaUpdater::Delete(u);
  }

  std::vector<nobj::SChara*> charas;
  std::vector<nobj::CharaUpdater*> updaters;
};

}  // namespace gametest
