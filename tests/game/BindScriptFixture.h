#pragma once

// Script code that calls the registered namespaces: a small assembler over the code builder that
// imports each native once and lays out call windows, and a "T.Out" probe through which scripts hand
// values back to the test.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ScriptInterface.h"
#include "bind/zem/Namespace.h"
#include "support/archive/Script.h"
#include "vm/ScriptVmFixture.h"
#include "zem/Aabb2.h"
#include "zem/Vector2.h"

namespace gametest {

// What scripts passed to the probe, in call order.
struct Probe {
  std::vector<float> floats;
  std::vector<std::int32_t> ints;
  std::vector<bool> bools;
  std::vector<zem::Vector2> vectors;
  std::vector<zem::Aabb2> boxes;
  std::vector<const void*> pointers;
  std::vector<std::string> texts;

  static Probe& get() {
    static Probe probe;
    return probe;
  }
};

void registerProbe(talavm::VMCore& vm);

using Script = talatest::Script;

// A VM with the namespaces registered as the scene host does, and script functions "void name()"
// written with `Script`.
class BindScriptTest : public vmtest::ScriptVmTest {
protected:
  BindScriptTest() {
    Probe::get() = {};
    settings.setMethodsPerClass(kHostMethodsPerClass);
    resetVm();
    registerNamespaces();
    registerProbe(*core);
  }

  // Registers the namespaces under test (the scene host's order).
  void registerNamespaces();

  void build() { ScriptVmTest::build(256); }

  // A fresh VM, script module and probe for the next case of a table.
  void restart() {
    runner.reset();
    resetVm();
    registerNamespaces();
    registerProbe(*core);
    module = {};
    module.addClass(kClass);
    Probe::get() = {};
  }

  // Adds "void name()" with `registers` registers; returns its full name.
  std::string function(const std::string& name, Script& body, std::uint8_t registers = 32) {
    return define("void " + name + "()", body.code, registers, talatest::kExport);
  }
  // Runs the function; succeeds when the runner finished with nothing reported.
  ::testing::AssertionResult run(const std::string& fullName) {
    start(fullName);
    runner->run();
    if (runner->isFinished() && reportTexts().empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << (runner->isFinished() ? "finished" : "not finished");
    for (const std::string& text : reportTexts()) failure << "\n  " << text;
    return failure << "\n" << listing();
  }

  Script script() { return Script(module, pool); }
};

}  // namespace gametest
