// The play-service handle and listener over the desktop play kit, and the kit's configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "alert/Alert.h"
#include "msg/MessageTable.h"
#include "sbw/SBPlayHandle.h"
#include "sbw/SBPlayManager.h"
#include "sdkbox/PlayConfig.h"

namespace {

using sbw::SBPlayHandle;
using servicestest::signIn;
using servicestest::tick;

// Keeps each listener callback in order, so a test can check both the count and the values.
class Recorder : public sdkbox::SdkboxPlayListener {
public:
  void onConnectionStatusChanged(bool connected) override { statuses.push_back(connected); }
  void onAchievementUnlocked(const std::string& name, bool newly) override { unlocked.push_back({name, newly}); }
  std::vector<bool> statuses;
  std::vector<std::pair<std::string, bool>> unlocked;
};

class PlayServiceTest : public servicestest::ServiceTest {
protected:
  void SetUp() override {
    ServiceTest::SetUp();
    alert::clearRecorded();
  }
  void TearDown() override {
    alert::clearRecorded();
    ServiceTest::TearDown();
  }
};

// Sign-in completes only on a later tick: the first tick arms a timer and the second finishes it;
// a second request while one is pending adds no second status.
TEST_F(PlayServiceTest, SignInCompletesOnALaterTick) {
  Recorder recorder;
  sdkbox::SdkboxPlay::setListener(&recorder);
  SBPlayHandle handle;
  EXPECT_FALSE(handle.isSignedIn());
  handle.signIn();
  handle.signIn();
  EXPECT_FALSE(handle.isSignedIn()) << "returns at once";
  tick();
  EXPECT_FALSE(handle.isSignedIn()) << "the first tick arms the timer";
  tick();
  EXPECT_TRUE(handle.isSignedIn());
  tick();
  EXPECT_EQ(recorder.statuses, std::vector<bool>{true}) << "one sign-in for two requests";

  handle.signIn();  // signed in: nothing
  tick();
  // Sign-out takes effect at once and reports false once; the repeat call adds nothing.
  handle.signOut();
  EXPECT_FALSE(handle.isSignedIn());
  handle.signOut();  // signed out: nothing
  EXPECT_EQ(recorder.statuses, (std::vector<bool>{true, false}));
}

// The prompt's title and message come from the message table's two keys; each call shows an alert
// and prints its message.
TEST_F(PlayServiceTest, PromptOnlyWhileSignedOut) {
  resource("message/Message_en.plist", servicestest::plistOf({{"Achievement_AlertTitle", "Game service"},
                                                              {"Achievement_AlertMessage", "Please sign in"}}));
  msg::MessageTable table(0);
  SBPlayHandle handle;
  testing::internal::CaptureStdout();
  handle.promptSignIn();
  handle.promptSignIn();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(alert::recorded().size(), 2u) << "each call shows it";
  EXPECT_EQ(alert::recorded()[0].title, "Game service");
  EXPECT_EQ(alert::recorded()[0].message, "Please sign in");
  EXPECT_NE(out.find("Please sign in"), std::string::npos) << out;
  tick();
  tick();
  EXPECT_FALSE(handle.isSignedIn()) << "the prompt never signs in";

  signIn();
  handle.promptSignIn();
  // Once signed in, the prompt shows no alert, so the count stays at 2.
  EXPECT_EQ(alert::recorded().size(), 2u);
}

// With a presenter installed, alerts go to it and are not recorded; a null message becomes "". The
// presenter is removed straight away so that later tests record again.
TEST_F(PlayServiceTest, AlertGoesToTheInstalledPresenter) {
  std::vector<alert::Alert> shown;
  alert::setPresenter([&](const alert::Alert& a) { shown.push_back(a); });
  alert::show("T", nullptr);
  alert::setPresenter(nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "T");
  EXPECT_EQ(shown[0].message, "");
  EXPECT_TRUE(alert::recorded().empty());
}

// The manager is destroyed while the sign-in is still pending; the completion must still sign the
// handle in without calling the listener it had.
TEST_F(PlayServiceTest, SignInCompletingAfterTheListenerIsGoneCallsNothing) {
  auto manager = std::make_unique<sbw::SBPlayManager>();
  SBPlayHandle handle;
  handle.signIn();
  manager.reset();
  tick();
  tick();  // under ASan, a call into the destroyed listener would fail here
  EXPECT_TRUE(handle.isSignedIn());
}

// Unlocks are sent only while signed in; the first reports new and a repeat reports not new, an
// unknown name is logged, and null is ignored.
TEST_F(PlayServiceTest, UnlocksAreKeptOnceEachInTheWritableFolder) {
  Recorder recorder;
  sdkbox::SdkboxPlay::setListener(&recorder);
  SBPlayHandle handle;
  testing::internal::CaptureStdout();
  handle.unlockAchievement("achievement_02");  // signed out: not sent
  signIn();
  handle.unlockAchievement("achievement_02");
  handle.unlockAchievement("achievement_02");
  handle.unlockAchievement("achievement_99");
  handle.unlockAchievement(nullptr);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Requesting unkonwn achievement achievement_99"), std::string::npos) << log;
  EXPECT_EQ(recorder.unlocked, (std::vector<std::pair<std::string, bool>>{{"achievement_02", true},
                                                                         {"achievement_02", false}}));
  // The unlocked list keeps one line per achievement id, with no duplicates for the repeat.
  EXPECT_EQ(files_test::readFile(userFile("SdkboxPlayUnlocked.txt")), "ach.02\n");

  // The next launch knows it.
  sdkbox::SdkboxPlay::init();
  // The restart is expected to read the saved file again, so this unlock reports the achievement
  // as not new.
  signIn();
  handle.unlockAchievement("achievement_02");
  EXPECT_EQ(recorder.unlocked.back(), (std::pair<std::string, bool>{"achievement_02", false}));
}

// A platform section that holds a play section takes precedence over the top level; otherwise the
// top-level one is used. Entries need a non-empty string name and id, and anything other than an
// achievements array yields none.
TEST(PlayConfigTest, AchievementsOfThePlaySection) {
  struct Case {
    const char* name;
    const char* json;
    std::vector<std::string> names;  // name=id
  };
  const Case cases[] = {
      {"platform section", R"({"linux":{"sdkboxplay":{"achievements":[{"name":"a","id":"A","incremental":false}]}},
                              "sdkboxplay":{"achievements":[{"name":"top","id":"T"}]}})",
       {"a=A"}},
      {"top level", R"({"ios":{"sdkboxplay":{}},"sdkboxplay":{"achievements":[{"name":"b","id":"B"}]}})", {"b=B"}},
      {"platform without play section", R"({"linux":{},"sdkboxplay":{"achievements":[{"name":"c","id":"C"}]}})",
       {"c=C"}},
      {"empty and wrong entries skipped",
       R"({"sdkboxplay":{"achievements":[{"name":"","id":"X"},{"name":"y","id":""},{"name":"z"},{"name":1,"id":"N"},
          7,"s",{"name":"ok","id":"OK","incremental":"yes"}]}})",
       {"ok=OK"}},
      {"achievements not an array", R"({"sdkboxplay":{"achievements":{"name":"a","id":"A"}}})", {}},
      {"not JSON", "{\"sdkboxplay\": [", {}},
      {"empty", "", {}},
      {"array root", "[1,2]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> got;
    for (const auto& a : sdkbox::parsePlayConfig(c.json)) got.push_back(a.name + "=" + a.id);
    EXPECT_EQ(got, c.names);
  }
  // A boolean "incremental" of true is kept on the achievement.
  const auto incremental = sdkbox::parsePlayConfig(R"({"sdkboxplay":{"achievements":[{"name":"i","id":"I","incremental":true}]}})");
  ASSERT_EQ(incremental.size(), 1u);
  EXPECT_TRUE(incremental[0].incremental);
}

}  // namespace
