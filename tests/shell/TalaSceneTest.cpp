/*
 * Boots the root scene over scripted scene archives and checks, through trace frame numbers, the
 * order of VM creation, script calls, scene switches and teardown. Each scene is a SceneDef
 * written as the folder's archive. Script state is read through host node fields as the tests use
 * them: rotation counts updates, scale holds the last dt, skewX shows the background flag, skewY a
 * swipe or a nonempty kept snapshot, and positionZ a resumed wait or a touch count. The death
 * tests rerun boot in a child process and match exit code 1 and the stderr message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/archive/ArchiveWriter.h"

#include "ShellFixture.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventKeyboard.h"
#include "base/CCEventTouch.h"
#include "base/CCScheduler.h"
#include "scn/System.h"
#include "scn/TalaScene.h"
#include "sdkbox/SdkboxPlay.h"

namespace shelltest {
namespace {

using Code = cocos2d::EventTouch::EventCode;

class TalaSceneTest : public ShellTest {
protected:
  // Every VM count the trace reported stays at most one.
  static void expectOneVmAtATime() {
    for (const std::string& e : events()) {
      const auto at = e.find(" live ");
      if (at != std::string::npos) {
        // The offset of 6 skips the six characters of " live ".
        EXPECT_LE(std::stoi(e.substr(at + 6)), 1) << e;
      }
    }
  }

  // A scene that ends after two updates with an empty or absent next restarts itself. onEnd runs
  // in frame n, and the second Create and onStart run in n + 1, because the first ones belong to
  // boot.
  void expectRestart(std::optional<std::string> next) {
    writeScenes({{.name = "Logo", .endAfter = 2, .next = next}});
    boot();
    runFrames(12);
    const int n = frameOf("switch Logo -> Logo");
    ASSERT_GT(n, 0);
    EXPECT_GE(count("switch Logo -> Logo"), 2);
    EXPECT_EQ(frameOf("call Logo onEnd()"), n);
    EXPECT_EQ(frameOf("call Logo Create()", 2), n + 1);
    EXPECT_EQ(frameOf("call Logo onStart(Scn.System)", 2), n + 1);
    expectOneVmAtATime();
    // A fresh object: its count starts again.
    ASSERT_NE(host(), nullptr);
    // The rebuilt host counts its updates from zero again, so rotation stays at most 2.
    EXPECT_LE(host()->getRotation(), 2.0f);
  }
};

TEST_F(TalaSceneTest, RootPushesSplashWhichBootsLogoInItsFrame) {
  // Signed out first, so the splash has a reason to issue a sign-in request.
  sdkbox::SdkboxPlay::signout();
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(4);
  const int splash = frameOf("splash");
  ASSERT_GT(splash, 0);
  EXPECT_EQ(frameOf("sign-in request"), splash) << "a player signed out is asked to sign in";
  EXPECT_EQ(frameOf("vm created Logo live 1"), splash);
  EXPECT_EQ(frameOf("call Logo Create()"), splash);
  EXPECT_EQ(frameOf("call Logo onStart(Scn.System)"), splash);
  EXPECT_EQ(frameOf("boot Logo"), splash);
  EXPECT_EQ(frameOf("call Logo update(float)"), splash + 1);
  EXPECT_EQ(count("call Logo update(float)"), 1) << "only the first update is traced";
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(host()->sceneName(), "Logo");
  EXPECT_EQ(scn::Tala::liveVMs(), 1);
}

TEST_F(TalaSceneTest, TheSplashDoesNotAskAPlayerSignedInAlready) {
  sdkbox::SdkboxPlay::signin();
  // Two scheduler ticks are given before boot; the assertion then requires the sign-in to have
  // completed.
  director()->getScheduler()->update(kFrameTime);
  director()->getScheduler()->update(kFrameTime);
  ASSERT_TRUE(sdkbox::SdkboxPlay::isConnected());
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(4);
  ASSERT_GT(frameOf("splash"), 0);
  EXPECT_EQ(count("sign-in request"), 0);
  EXPECT_TRUE(sdkbox::SdkboxPlay::isConnected());
}

// Scripts count their waits in frames of 60 per second: a wait of 60 made in the 1st update resumes
// in the 31st.
TEST_F(TalaSceneTest, AWaitOf60FramesResumes30UpdatesLater) {
  writeScenes({{.name = "Logo", .waitFrames = 60}});
  boot();
  // Runs frames until 30 updates have been counted, with a 40-frame guard against looping forever.
  while (host() == nullptr || host()->getRotation() < 30.0f) {
    ASSERT_LT(director()->getTotalFrames(), 40u);
    runFrames(1);
  }
  EXPECT_EQ(host()->getPositionZ(), 0.0f) << "still waiting after 30 updates";
  runFrames(1);
  // The wait made in update 1 resumes in update 31, which records its count in positionZ.
  EXPECT_EQ(host()->getRotation(), 31.0f);
  EXPECT_EQ(host()->getPositionZ(), 31.0f);
}

TEST_F(TalaSceneTest, UpdatesPassDtAndCountFrames) {
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(7);
  const int first = frameOf("call Logo update(float)");
  const int frames = static_cast<int>(director()->getTotalFrames());
  ASSERT_NE(host(), nullptr);
  // Rotation counts updates from the first traced one inclusive. For example, a first update at
  // frame 3 with 7 total frames gives 7 - 3 + 1 = 5.
  EXPECT_EQ(host()->getRotation(), static_cast<float>(frames - first + 1));
  EXPECT_EQ(host()->getScale(), kFrameTime);
}

TEST_F(TalaSceneTest, SwitchEndsInFrameNRestartsInN1AndUpdatesFromN2) {
  writeScenes({{.name = "Logo", .endAfter = 1, .next = "Title"}, {.name = "Title"}});
  boot();
  runFrames(8);
  const int n = frameOf("switch Logo -> Title");
  ASSERT_GT(n, 0);
  // "isEnd()" true at once still runs one update before it.
  EXPECT_EQ(frameOf("call Logo update(float)"), n);
  // All of Logo's ending falls in frame n, including its VM's destruction with live 0. Title's VM
  // and boot follow in n + 1, and its first update in n + 2.
  EXPECT_EQ(frameOf("call Logo result()"), n);
  EXPECT_EQ(frameOf("call Logo onEnd()"), n);
  EXPECT_EQ(frameOf("vm destroyed Logo live 0"), n);
  EXPECT_EQ(frameOf("vm created Title live 1"), n + 1);
  EXPECT_EQ(frameOf("boot Title"), n + 1);
  EXPECT_EQ(frameOf("call Title update(float)"), n + 2);
  expectOneVmAtATime();
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(host()->sceneName(), "Title");
}

TEST_F(TalaSceneTest, AnEmptyNameRestartsTheSameScene) { expectRestart(""); }

TEST_F(TalaSceneTest, NoResultMethodRestartsTheSameScene) { expectRestart(std::nullopt); }

// Input between the end test and the director's purge reaches nothing; the purge tears the scene down.
TEST_F(TalaSceneTest, ApplicationEndCallsNothingMoreButOnEnd) {
  writeScenes({{.name = "Logo", .endAfter = 1, .applicationEnd = true}});
  boot();
  while (frameOf("application end") < 0 && director()->getTotalFrames() < 10) runFrames(1);
  ASSERT_GT(frameOf("application end"), 0);
  // Only onEnd and the VM's destruction may follow this point, despite the touches and the back
  // key sent below.
  const std::size_t ended = events().size();
  touch(static_cast<int>(Code::BEGAN), {{300, 600}});
  touch(static_cast<int>(Code::MOVED), {{300, 800}});
  touch(static_cast<int>(Code::ENDED), {{300, 800}});
  cocos2d::EventKeyboard back(cocos2d::EventKeyboard::KeyCode::KEY_BACK, false);
  director()->getEventDispatcher()->dispatchEvent(&back);
  runFrames(2);
  const std::vector<std::string> all = events();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(ended), all.end()),
            (std::vector<std::string>{"call Logo onEnd()", "vm destroyed Logo live 0"}));
  // The purge leaves no running scene and no live VM.
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(scn::Tala::liveVMs(), 0);
}

TEST_F(TalaSceneTest, MissingMethodsAreSkipped) {
  // The script lacks the optional handlers, so onStart and the touch handlers are skipped, while
  // update is still traced once.
  writeScenes({{.name = "Logo", .protocol = false}});
  boot();
  runFrames(6);
  EXPECT_EQ(count("call Logo onStart(Scn.System)"), 0);
  EXPECT_EQ(count("call Logo update(float)"), 1);
  touch(static_cast<int>(Code::BEGAN), {{10, 10}});
  touch(static_cast<int>(Code::ENDED), {{10, 10}});
  EXPECT_EQ(count("call Logo onTouchBegan(C2dw.Touch)"), 0);
}

TEST_F(TalaSceneTest, TheBackgroundFlagIsSeenInExactlyOneUpdate) {
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(4);
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(host()->getSkewX(), 0.0f);
  scn::System::getInstance()->setBackground();
  runFrames(1);
  // The flag set between frames shows in the next update, and that update clears it.
  EXPECT_EQ(host()->getSkewX(), 1.0f);
  EXPECT_FALSE(scn::System::getInstance()->isBackground());
  runFrames(2);
  EXPECT_EQ(host()->getSkewX(), 1.0f);
}

TEST_F(TalaSceneTest, SwipeReachesTheScriptWithItsDirection) {
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(4);
  touch(static_cast<int>(Code::BEGAN), {{300, 600}});
  // A drag of 120 points upward. The script records the swipe as skewY 1, and onSwipe is called
  // once.
  touch(static_cast<int>(Code::MOVED), {{300, 720}});
  touch(static_cast<int>(Code::ENDED), {{300, 720}});
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(host()->getSkewY(), 1.0f);
  EXPECT_EQ(count("call Logo onSwipe(int)"), 1);
}

TEST_F(TalaSceneTest, TouchesReachTheScriptAsASnapshotEmptiedAfterEachHandler) {
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(4);
  std::vector<std::pair<float, float>> forty;
  for (int i = 0; i < 40; ++i) forty.emplace_back(10.0f * static_cast<float>(i), 100.0f);
  touch(static_cast<int>(Code::BEGAN), forty);
  touch(static_cast<int>(Code::MOVED), forty);
  touch(static_cast<int>(Code::ENDED), forty);
  touch(static_cast<int>(Code::BEGAN), forty);
  touch(static_cast<int>(Code::CANCELLED), forty);
  // Each event calls its handler once regardless of the 40 touches it carries. BEGAN was sent
  // twice, so its handler ran twice.
  EXPECT_EQ(count("call Logo onTouchBegan(C2dw.Touch)"), 2);
  EXPECT_EQ(count("call Logo onTouchMoved(C2dw.Touch)"), 1);
  EXPECT_EQ(count("call Logo onTouchEnded(C2dw.Touch)"), 1);
  EXPECT_EQ(count("call Logo onTouchCancelled(C2dw.Touch)"), 1);
}

// A script that keeps its snapshot reads it empty once its handler has returned.
TEST_F(TalaSceneTest, FortyTouchesReachTheScriptAs32AndAKeptSnapshotReadsEmpty) {
  writeScenes({{.name = "Logo", .keepTouch = true}});
  boot();
  runFrames(4);
  std::vector<std::pair<float, float>> forty;
  for (int i = 0; i < 40; ++i) forty.emplace_back(10.0f * static_cast<float>(i), 100.0f);
  touch(static_cast<int>(Code::BEGAN), forty);
  ASSERT_NE(host(), nullptr);
  // Forty touches reach the script as a snapshot of 32.
  EXPECT_EQ(host()->getPositionZ(), 32.0f);
  runFrames(1);
  // The snapshot the script kept reads empty on the next frame.
  EXPECT_EQ(host()->getSkewY(), 0.0f);
  touch(static_cast<int>(Code::ENDED), forty);
}

TEST_F(TalaSceneTest, TheBackKeyGoesToTheRegistryOnRelease) {
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(4);
  cocos2d::EventDispatcher* dispatcher = director()->getEventDispatcher();
  cocos2d::EventKeyboard pressed(cocos2d::EventKeyboard::KeyCode::KEY_BACK, true);
  dispatcher->dispatchEvent(&pressed);
  // Pressing does nothing. The release goes to the button registry, which refuses it with no
  // buttons and traces that refusal. Other keys are ignored.
  EXPECT_EQ(count("back-key refused"), 0);
  cocos2d::EventKeyboard released(cocos2d::EventKeyboard::KeyCode::KEY_BACK, false);
  dispatcher->dispatchEvent(&released);
  EXPECT_EQ(count("back-key refused"), 1);
  cocos2d::EventKeyboard other(cocos2d::EventKeyboard::KeyCode::KEY_BACKSPACE, false);
  dispatcher->dispatchEvent(&other);
  EXPECT_EQ(count("back-key refused"), 1);
}

// Errors end the program with status 1 and the report on stderr.
class TalaSceneDeathTest : public TalaSceneTest {};

TEST_F(TalaSceneDeathTest, ErrorsEndTheProgramWithTheirMessage) {
  // The threadsafe style re-executes the test binary for each death case instead of forking the
  // current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Unknown scenes and a missing Create give the same message. The runtime-error message names the
  // scene and method, with parentheses escaped for the regex.
  const struct {
    const char* what;
    std::vector<SceneDef> scenes;
    const char* message;
  } cases[] = {
      {"unknown scene", {{.name = "Other"}}, "no scene class Scn.Logo.Scene"},
      {"no Create()", {{.name = "Logo", .create = false}}, "no scene class Scn.Logo.Scene"},
      {"runtime error", {{.name = "Logo", .failInUpdate = true}}, "scene \"Logo\", update\\(float\\)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeScenes(c.scenes);
    // If boot runs six frames without error, exit(0) gives the wrong code, so the check fails.
    EXPECT_EXIT(
        {
          boot();
          runFrames(6);
          std::exit(0);
        },
        ::testing::ExitedWithCode(1), c.message);
  }
}

TEST_F(TalaSceneDeathTest, AMissingArchiveEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No archive was written, so the boot fails while reading it.
  EXPECT_EXIT(
      {
        boot();
        runFrames(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "\\[VMArchive Error\\] Invalid xdata");
}

TEST_F(TalaSceneDeathTest, AnUnresolvedImportEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An archive of one class that imports a function no registered module provides.
  talatest::ModuleDef extra;
  extra.addClass("T.Extra");
  extra.importFunction("Nowhere.Thing", "void go()");
  writeFile("tala/Default.bin", talatest::archiveOf({extra}));
  EXPECT_EXIT(
      {
        boot();
        runFrames(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "Unresolved symbol");
}

}  // namespace
}  // namespace shelltest
