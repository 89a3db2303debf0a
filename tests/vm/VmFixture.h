#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "talavm/TalaSetting.h"
#include "talavm/VMMessage.h"

namespace vmtest {

// One report or hook call, in the order they happened.
struct Event {
  std::string what;  // "report", "error hook", "fatal hook"
  std::uint32_t level = 0;
  std::string text;
  talavm::VMRunner* runner = nullptr;
};

inline std::vector<Event>& events() {
  static std::vector<Event> list;
  return list;
}

inline void recordReport(const talavm::VMMessage* message) {
  events().push_back({"report", message->level, message->text, message->runner});
}
inline void recordErrorHook() { events().push_back({"error hook", 0, {}, nullptr}); }
inline void recordFatalHook() { events().push_back({"fatal hook", 0, {}, nullptr}); }

inline void* mallocBytes(std::uint64_t bytes) { return std::malloc(bytes); }
inline void freeBytes(void* p) { std::free(p); }

// Settings as the host makes them (malloc allocators, hooks that record instead of stopping).
class VmTest : public ::testing::Test {
protected:
  VmTest() {
    events().clear();
    settings.setFatalHook(&recordFatalHook);
    settings.setReportCallback(&recordReport);
    settings.setErrorHook(&recordErrorHook);
    settings.setAllocator(&mallocBytes, &freeBytes);
    settings.setRunnerAllocator(&mallocBytes, &freeBytes);
  }

  // The texts of the reports so far.
  static std::vector<std::string> reportTexts() {
    std::vector<std::string> texts;
    for (const Event& e : events()) {
      if (e.what == "report") texts.push_back(e.text);
    }
    return texts;
  }

  talavm::TalaSetting settings;
};

}  // namespace vmtest
