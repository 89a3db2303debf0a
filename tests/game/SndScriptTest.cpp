// A script that plays music, a sound effect and a positional effect through the "Snd" handles, turns
// the switches, and deletes what it made; the kit's capture output hears each step.
#include <gtest/gtest.h>

#include <memory>

#include "BindScriptFixture.h"
#include "bind/Registrar.h"
#include "snd/Manager.h"
#include "support/audio/SoundFixture.h"

namespace {

using gametest::Probe;
using gametest::Script;
using namespace audiosupport;
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 24;
constexpr const char* BGM = "Snd.BgmHandle";
constexpr const char* SE = "Snd.SeHandle";
constexpr const char* SE3D = "Snd.Se3DHandle";
constexpr const char* LISTENER = "Snd.Se3DListener";
constexpr const char* VEC = "Cocos2d.Vec2";

snd::Manager*& managerSeen() {
  static snd::Manager* manager = nullptr;
  return manager;
}

class SndScriptTest : public gametest::BindScriptTest {
protected:
  SndScriptTest() {
    writeTestSounds(folder_);
    manager_ = std::make_unique<snd::Manager>();
    managerSeen() = manager_.get();
    bind::Holder<"T.Snd"> host(*core);
    host.function<"Snd.Manager snd()", [] { return managerSeen(); }>();
  }
  ~SndScriptTest() override {
    runner.reset();
    manager_.reset();
    managerSeen() = nullptr;
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) manager_->update();
  }
  static float lastLeft() { return capturedLeft(capturedFrames() - 1); }
  static float lastRight() { return capturedRight(capturedFrames() - 1); }

  ResourceFolder folder_;
  std::unique_ptr<snd::Manager> manager_;
};

TEST_F(SndScriptTest, AScriptPlaysMusicAndEffectsThenDeletesTheHandles) {
  Script s = script();
  s.loadInt(20, 1);
  s.call(W, BGM, "Snd.BgmHandle New()", {K}).move(1, W);
  s.call(W, SE, "Snd.SeHandle New()", {K}).move(2, W);
  s.call(W, SE3D, "Snd.Se3DHandle New()", {K}).move(3, W);
  s.call(W, LISTENER, "Snd.Se3DListener New()", {K}).move(4, W);
  s.loadText(10, "music/Song").loadBool(11, true).call(W, BGM, "void play(string,bool)", {1, 10, 11});
  s.loadFloat(10, 0.5f).call(W, SE, "void setVolume(float)", {2, 10});
  s.loadText(10, "Pop").call(W, SE, "void play(string,bool)", {2, 10, 11});
  // The positional "Tap" 150 units right of the listener: volume 0.921875, pan 0.3125.
  s.alloc(5, VEC).loadFloat(10, 150.0f).loadFloat(12, 7.0f).call(W, VEC, "void this(float,float)", {5, 10, 12});
  s.call(W, SE3D, "void setPosition(const ref Cocos2d.Vec2)", {3, 5});
  s.alloc(6, VEC).loadFloat(10, 0.0f).call(W, VEC, "void this(float,float)", {6, 10, 10});
  s.call(W, LISTENER, "void setPosition(const ref Cocos2d.Vec2)", {4, 6});
  s.loadText(10, "Tap").call(W, SE3D, "void play(string,bool)", {3, 10, 11});
  s.alloc(7, VEC).call(W, SE3D, "const Cocos2d.Vec2 position()const", {7, 3});
  s.loadField(10, 7, "Cocos2d.Vec2.y").out(W, "void f(float)", 10);
  s.code.op(talavm::kOpWait, 20);
  // Next frame: what the handles report, then the switches.
  s.call(W, BGM, "bool isPlaying()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, SE, "bool isPlaying()const", {K, 2}).out(W + 1, "void b(bool)", W);
  s.call(W, SE3D, "bool isPlaying()const", {K, 3}).out(W + 1, "void b(bool)", W);
  s.call(W, BGM, "float getVolume()const", {K, 1}).out(W + 1, "void f(float)", W);
  s.call(W, "T.Snd", "Snd.Manager snd()", {K}).move(8, W);
  s.loadBool(10, false).call(W, "Snd.Manager", "void setSeEnable(bool)", {8, 10});
  s.code.op(talavm::kOpWait, 20);
  s.loadBool(10, true).call(W, "Snd.Manager", "void setSeEnable(bool)", {8, 10});
  s.loadBool(10, false).call(W, "Snd.Manager", "void setBgmEnable(bool)", {8, 10});
  s.code.op(talavm::kOpWait, 20);
  s.call(W, LISTENER, "void Delete(Snd.Se3DListener)", {4});
  s.call(W, SE3D, "void Delete(Snd.Se3DHandle)", {3});
  s.call(W, SE, "void Delete(Snd.SeHandle)", {2});
  s.call(W, BGM, "void Delete(Snd.BgmHandle)", {1});
  s.ret();
  const std::string name = function("sounds", s);
  build();
  start(name);

  runner->run();  // handles made, sounds asked for
  ASSERT_FALSE(runner->isFinished());
  frame(2);  // the music starts in the first, and all three are heard in the second
  const float tapLeft = kTapLevel * 0.921875f * (1.0f - 0.3125f);
  const float tapRight = kTapLevel * 0.921875f;
  EXPECT_NEAR(lastLeft(), kSongLevel + kPopLevel * 0.5f + tapLeft, 0.05f);
  EXPECT_NEAR(lastRight(), kSongLevel + kPopLevel * 0.5f + tapRight, 0.05f);

  runner->run();  // reports, then sound effects off
  frame();
  EXPECT_NEAR(lastLeft(), kSongLevel, 0.05f);
  runner->run();  // effects on, music off
  frame();
  EXPECT_NEAR(lastLeft(), kPopLevel * 0.5f + tapLeft, 0.05f);
  runner->run();  // handles deleted: the effects stop, the music stays with the manager
  EXPECT_TRUE(runner->isFinished());
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
  manager_->setBgmEnable(true);
  frame();
  EXPECT_NEAR(lastLeft(), kSongLevel, 0.05f);

  const Probe& p = Probe::get();
  EXPECT_EQ(p.bools, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(p.floats, (std::vector<float>{7.0f, 1.0f}));
}

}  // namespace
