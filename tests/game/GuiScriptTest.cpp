// "Module.Gui" from script code: each class made with "New", asked before any init, and freed with
// "Delete", which also takes null.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindScriptFixture.h"
#include "bind/module/Namespace.h"

namespace {

using gametest::Probe;
using gametest::Script;
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 20;

class GuiScriptTest : public gametest::BindScriptTest {
protected:
  GuiScriptTest() { bind::registerModule(*core); }
};

// Each class is made, asked one bool query before any init, deleted, and then passed null to
// Delete.
TEST_F(GuiScriptTest, NewQueriesBeforeInitAndDelete) {
  Script s = script();
  const struct {
    const char* type;
    const char* query;  // a bool query, false before init
  } classes[] = {
      {"Module.Gui.SimpleButton", "bool isTouched()const"},
      {"Module.Gui.SimpleListView", "bool isPressed()const"},
      {"Module.Gui.SimplePageView", "bool isTouchEnable()const"},
      {"Module.Gui.SimpleScrollView", "bool isStable()const"},
      {"Module.Gui.TextField", "bool isImputted()const"},
  };
  // One pass per class, so five bools reach the probe in table order.
  for (const auto& c : classes) {
    const std::string type = c.type;
    s.call(W, type, type + " New()", {K}).move(1, W);
    // The query's answer goes out through "void b(bool)", which is where the probe's bools come
    // from.
    s.call(W, type, c.query, {K, 1}).out(W + 1, "void b(bool)", W);
    s.call(W, type, "void Delete(" + type + ")", {1});
    // Deleting null must let the script carry on; run() is asserted true only after all five
    // passes.
    s.loadNull(2).call(W, type, "void Delete(" + type + ")", {2});
  }
  // A list that was never bound must answer -1 for its index, and an unbound field must return an
  // empty text.
  s.call(W, "Module.Gui.SimpleListView", "Module.Gui.SimpleListView New()", {K}).move(1, W);
  s.call(W, "Module.Gui.SimpleListView", "int getCurrentItemIndex()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, "Module.Gui.SimpleListView", "void Delete(Module.Gui.SimpleListView)", {1});
  s.call(W, "Module.Gui.TextField", "Module.Gui.TextField New()", {K}).move(1, W);
  s.call(W, "Module.Gui.TextField", "string text()const", {K, 1}).out(W + 1, "void s(string)", W);
  s.call(W, "Module.Gui.TextField", "void Delete(Module.Gui.TextField)", {1});
  s.ret();
  const std::string name = function("gui", s);
  build();
  ASSERT_TRUE(run(name));
  const Probe& p = Probe::get();
  // Five classes give five answers, all false before init.
  EXPECT_EQ(p.bools, std::vector<bool>(5, false));
  EXPECT_EQ(p.ints, std::vector<std::int32_t>{-1});
  EXPECT_EQ(p.texts, std::vector<std::string>{""});
}

}  // namespace
