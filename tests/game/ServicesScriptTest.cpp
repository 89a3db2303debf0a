// Scripts that use "Msg", "Save" and "Sbw": a typewriter revealed frame by frame, the save manager
// that the system hands out, and a play handle.
#include <gtest/gtest.h>

#include "BindScriptFixture.h"
#include "alert/Alert.h"
#include "bind/Registrar.h"
#include "save/Manager.h"
#include "services/RecordingOpener.h"
#include "services/ServiceFixture.h"
#include "storereview/StoreReview.h"

namespace {

using gametest::Probe;
using gametest::Script;
// K in the first place of a call's list stands for the call's result, which lands in register W;
// `out` then hands the value in W to the probe, and void calls list only their arguments.
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 20;
constexpr const char* M = "Msg.Message";
constexpr const char* S = "Save.Manager";
constexpr const char* P = "Sbw.SBPlayHandle";

class ServicesScriptTest : public gametest::BindScriptTest {
protected:
  ServicesScriptTest() {
    // What "Scn.System" would hand out.
    bind::Holder<"T.In"> in(*core);
    // Scripts reach the save manager only through this T.In function, which answers
    // save::Manager's shared instance; the save test expects what its script writes to show on the
    // manager it built itself.
    in.function<"Save.Manager saveManager()", [] { return save::Manager::getInstance(); }>();
  }

  // Held as a member so the temporary services stay in place for the whole of each test.
  servicestest::TempServices services;
};

TEST_F(ServicesScriptTest, TypewriterRevealsACharacterPerUpdate) {
  Script s = script();
  // The new message goes to register 1, which every later call passes as its object.
  s.call(W, M, "Msg.Message New()", {K}).move(1, W);
  s.loadText(2, "a b").call(W, M, "void startIntermitMessageCore(string)", {1, 2});
  // Each pass advances one frame and reports the text and the updated flag; the expectations below
  // want "a", "a " and "a b", with the flags true, false, true.
  for (int i = 0; i < 3; ++i) {
    s.call(W, M, "void update()", {1});
    s.call(W, M, "string getString()const", {K, 1}).out(W + 1, "void s(string)", W);
    s.call(W, M, "bool isUpdatedString()const", {K, 1}).out(W + 1, "void b(bool)", W);
  }
  s.call(W, M, "bool isFinished()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, M, "void Delete(Msg.Message)", {1});
  // Deleting through a null handle must leave the run successful, since the run is asserted below.
  s.loadNull(1).call(W, M, "void Delete(Msg.Message)", {1});
  s.ret();
  const std::string name = function("typewriter", s);
  build();
  ASSERT_TRUE(run(name));
  EXPECT_EQ(Probe::get().texts, (std::vector<std::string>{"a", "a ", "a b"}));
  EXPECT_EQ(Probe::get().bools, (std::vector<bool>{true, false, true, true}));
}

TEST_F(ServicesScriptTest, ScriptsChangeAndSaveTheRecord) {
  // Built before the script runs; the script reaches its state through saveManager(), and the
  // checks at the end read it back from here.
  save::Manager manager;
  Script s = script();
  s.call(W, "T.In", "Save.Manager saveManager()", {K}).move(1, W);
  s.call(W, S, "void save()", {1});
  s.loadInt(2, 1234).call(W, S, "void setMoney(int)", {1, 2});
  s.loadInt(2, 6).call(W, S, "void setLang(Save.LangKind)", {1, 2});
  // Challenge 4, step 1 is set here, so the two-argument medal query below asks about the same
  // pair and is expected to read false.
  s.loadInt(2, 4).loadInt(3, 1).loadBool(4, true).call(W, S, "void setChallengeNo(int,int,bool)", {1, 2, 3, 4});
  s.loadInt(2, 2).call(W, S, "void setChallengeMedalGet(int)", {1, 2});
  s.loadInt(2, 2).call(W, S, "bool isChallengeMedalGet(int)const", {K, 1, 2}).out(W + 1, "void b(bool)", W);
  s.loadInt(2, 4).loadInt(3, 1).call(W, S, "bool isChallengeMedalGet(int,int)const", {K, 1, 2, 3});
  s.out(W + 1, "void b(bool)", W);
  s.loadBool(2, false).call(W, S, "void setBgmOn(bool)", {1, 2});
  s.call(W, S, "bool isBgmOn()const", {K, 1}).out(W + 1, "void b(bool)", W);
  // With the save at the start, this is the script's second; the checks below expect record serial
  // 2 and nothing left dirty.
  s.call(W, S, "void save()", {1});
  s.call(W, S, "int money()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, S, "Save.LangKind lang()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, S, "int medalCount()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.ret();
  const std::string name = function("progress", s);
  build();
  ASSERT_TRUE(run(name));
  // Money, language and medal count in the order the script reports them; language 6 must also
  // read back as the code "SC".
  EXPECT_EQ(Probe::get().ints, (std::vector<std::int32_t>{1234, 6, 1}));
  EXPECT_EQ(Probe::get().bools, (std::vector<bool>{true, false, false}));
  EXPECT_STREQ(manager.langCode(), "SC");
  EXPECT_FALSE(manager.isDirty());
  EXPECT_EQ(manager.record().serial, 2u);
}

TEST_F(ServicesScriptTest, PlayHandlePromptsWhileSignedOut) {
  // Alerts left by earlier tests are cleared so the count below holds only this script's.
  alert::clearRecorded();
  Script s = script();
  s.call(W, P, "Sbw.SBPlayHandle New()", {K}).move(1, W);
  s.call(W, P, "bool isSignedIn()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, P, "void promptSignIn()", {1});
  s.loadText(2, "achievement_07").call(W, P, "void unlockAchievement(string)", {1, 2});
  s.call(W, P, "void Delete(Sbw.SBPlayHandle)", {1});
  s.ret();
  const std::string name = function("play", s);
  build();
  // Output printed while signed out is captured and thrown away.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(run(name));
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Probe::get().bools, std::vector<bool>{false});
  // One alert in total for the prompt and the unlock made while signed out.
  EXPECT_EQ(alert::recorded().size(), 1u);
  alert::clearRecorded();
}

TEST_F(ServicesScriptTest, BrowseAndReviewHandlesOpenPages) {
  // Records each page opened while it lives, as "1|" and the address.
  servicestest::RecordingOpener opener;
  storereview::setReviewPageUrl("https://store.example/review");
  // The count is not reset between tests, so the check compares against this baseline: the two
  // review calls together must raise it by exactly one.
  const int requests = storereview::requestCount();
  Script s = script();
  s.call(W, "Browse.Handle", "Browse.Handle New()", {K}).move(1, W);
  s.loadText(2, "https://example.com/page").call(W, "Browse.Handle", "void requestUrl(string)", {1, 2});
  s.call(W, "Browse.Handle", "void Delete(Browse.Handle)", {1});
  s.call(W, "Review.Handle", "Review.Handle New()", {K}).move(1, W);
  s.call(W, "Review.Handle", "void requestAlert()", {1});
  s.call(W, "Review.Handle", "void requestGoToStore()", {1});
  s.call(W, "Review.Handle", "void Delete(Review.Handle)", {1});
  s.ret();
  const std::string name = function("pages", s);
  build();
  testing::internal::CaptureStdout();
  // The result is kept before the capture is ended, so the capture is always closed even when the
  // assertion below fails and returns early.
  const bool ran = run(name);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ran);
  EXPECT_EQ(storereview::requestCount(), requests + 1);
  EXPECT_EQ(opener.calls(), (std::vector<std::string>{"1|https://example.com/page", "1|https://store.example/review"}));
  // Cleared so later tests do not open this review page.
  storereview::setReviewPageUrl("");
}

}  // namespace
