#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "GcFixture.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"

namespace vmtest {

// Calls natives of the built-in library as compiled script code would: one fresh runner per call,
// the window's slots pushed from slot 0 (the result slot or its storage address, `this`, the
// arguments). A level-1 report stops only that call's runner.
class LibraryTest : public GcTest {
protected:
  struct Outcome {
    std::uint64_t result;
    bool stopped;
  };

  Outcome invoke(const std::string& fullName, std::initializer_list<std::uint64_t> slots) {
    talavm::VMRunner runner(&vm(), 32);
    EXPECT_TRUE(runner.setEntryPointRequired(fullName.c_str())) << fullName;
    for (std::uint64_t word : slots) runner.pushWord(word);
    runner.run();
    return {runner.result(), runner.isStopped()};
  }
  // The call's slot 0 afterwards; the call must not report.
  std::uint64_t call(const std::string& fullName, std::initializer_list<std::uint64_t> slots) {
    const std::size_t before = events().size();
    const Outcome outcome = invoke(fullName, slots);
    EXPECT_EQ(events().size(), before) << fullName << " reported " << events().back().text;
    EXPECT_FALSE(outcome.stopped) << fullName;
    return outcome.result;
  }
  // The texts reported since the last call of this.
  std::vector<std::string> takeReports() {
    std::vector<std::string> texts = reportTexts();
    events().clear();
    return texts;
  }

  static std::uint64_t word(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }
  template <class T = void>
  static T* pointer(std::uint64_t value) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(value));
  }
  // The two slots of a type argument.
  static std::uint64_t typeWord(const talavm::VMTypeArg& type) { return word(type.type); }
  static std::uint64_t kindWord(const talavm::VMTypeArg& type) { return type.type ? type.size : type.kind; }
};

}  // namespace vmtest
