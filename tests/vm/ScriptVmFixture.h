#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveVmFixture.h"
#include "support/archive/CodeBuilder.h"
#include "support/archive/Disassembler.h"
#include "talavm/VMRunner.h"

namespace vmtest {

// One script module built function by function with the code builder, loaded and linked into a VM
// with the host's settings, and a runner to call its functions by name.
class ScriptVmTest : public ArchiveVmTest {
 protected:
  static constexpr const char* kClass = "T.Script";

  ScriptVmTest() { module.addClass(kClass); }

  // Adds "declaration" to the script class and returns its full name.
  std::string define(const std::string& declaration, const talatest::CodeBuilder& code, uint8_t registers,
                     uint8_t flags = talatest::kExport | talatest::kHasResult) {
    module.classes[0].function(declaration, flags, code.code(), registers);
    return std::string(kClass) + "." + declaration.substr(declaration.find(' ') + 1);
  }

  // Loads and links the module; the runner is made afterwards.
  void build(uint32_t registers = 64) {
    loadModules({module});
    ASSERT_TRUE(core->link(nullptr)) << "link failed";
    runner = std::make_unique<talavm::VMRunner>(core.get(), registers);
  }

  // Sets the entry point and pushes the arguments (after the reserved result slot, if any).
  void start(const std::string& fullName, const std::vector<uint64_t>& args = {}) {
    ASSERT_TRUE(runner->setEntryPointRequired(fullName.c_str())) << fullName;
    for (uint64_t arg : args) runner->pushWord(arg);
  }
  uint64_t call(const std::string& fullName, const std::vector<uint64_t>& args = {}) {
    start(fullName, args);
    runner->run();
    return runner->result();
  }

  // The listing of every function of the script class, for failure messages.
  std::string listing() const {
    std::string out;
    for (const auto& f : module.classes[0].functions) {
      out += f.declaration + ":\n" + talatest::disassemble(f.code, module.constants);
    }
    return out;
  }

  talatest::ModuleDef module;
  talatest::ConstantPool pool{module.constants};
  std::unique_ptr<talavm::VMRunner> runner;
};

}  // namespace vmtest
