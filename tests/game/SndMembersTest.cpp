// Every "Snd" member called once through the VM and once natively on a stage where music, a sound effect
// and a positional effect sound at levels of their own: the answers, the handles' states and the mix of
// the next frame must agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MemberRows.h"
#include "bind/Registrar.h"
#include "snd/BgmHandle.h"
#include "snd/Manager.h"
#include "snd/Se3DHandle.h"
#include "snd/Se3DListener.h"
#include "snd/SeHandle.h"
#include "support/audio/SoundFixture.h"

namespace {

using namespace gametest::rows;
using audiosupport::capturedFrames;
using audiosupport::capturedLeft;
using audiosupport::capturedRight;

// The objects the rows act on. Stage 0: everything sounds; the music at volume 0.5 and speed 0.75, the
// effect at 0.25, the positional effect left of where the last frame heard it. Stage 1: the same with
// the music and both effects paused.
struct SndStage {
  explicit SndStage(int stage) {
    manager = std::make_unique<snd::Manager>();
    bgm = new snd::BgmHandle();
    se = new snd::SeHandle();
    se3d = new snd::Se3DHandle();
    listener = new snd::Se3DListener();
    bgm->play("music/Song", true);
    bgm->setVolume(0.5f);
    se->setVolume(0.25f);
    se->play("Pop", true);
    listener->setPosition(cocos2d::Vec2(-30.0f, 11.0f));
    se3d->setPosition(cocos2d::Vec2(570.0f, 7.0f));
    se3d->play("Tap", true);
    manager->update();
    manager->update();
    bgm->setSpeed(0.75f);
    if (stage == 1) {
      bgm->pause();
      se->pause();
      se3d->pause();
    }
    manager->update();
    // Moved since the last frame: the next frame places it anew while a listener is set.
    se3d->setPosition(cocos2d::Vec2(150.0f, 7.0f));
  }
  ~SndStage() {
    for (const auto& drop : made) drop();
    delete listener;
    delete se3d;
    delete se;
    delete bgm;
  }

  // After one more frame: the music, each handle, and the last mixed sample of each side.
  std::string observe() {
    manager->update();
    const snd::BgmPlayer& music = manager->bgm();
    char text[256];
    std::snprintf(text, sizeof text, "music playing %d volume %.9g speed %.9g\n", music.isPlaying(), music.getVolume(),
                  music.getSpeed());
    std::string seen = text;
    if (se) seen += std::string("effect playing ") + (se->isPlaying() ? "1" : "0") + " paused " + (se->isPaused() ? "1" : "0") + "\n";
    if (se3d) {
      std::snprintf(text, sizeof text, "positional playing %d paused %d at (%.9g, %.9g)\n", se3d->isPlaying(),
                    se3d->isPaused(), se3d->position().x, se3d->position().y);
      seen += text;
    }
    std::snprintf(text, sizeof text, "mix %.9g %.9g, %zu made", capturedLeft(capturedFrames() - 1),
                  capturedRight(capturedFrames() - 1), made.size());
    return seen + text;
  }

  // Objects made by "New" are kept to the end; those deleted are forgotten.
  void took(const Row<SndStage>& row, const Answer& answer) {
    const std::string name = memberName(row.declaration);
    if (name == "New") {
      void* p = const_cast<void*>(std::get<const void*>(answer));
      if (row.type == "Snd.BgmHandle") made.push_back([p] { delete static_cast<snd::BgmHandle*>(p); });
      if (row.type == "Snd.SeHandle") made.push_back([p] { delete static_cast<snd::SeHandle*>(p); });
      if (row.type == "Snd.Se3DHandle") made.push_back([p] { delete static_cast<snd::Se3DHandle*>(p); });
      if (row.type == "Snd.Se3DListener") made.push_back([p] { delete static_cast<snd::Se3DListener*>(p); });
    }
    if (name == "Delete") {
      if (row.type == "Snd.BgmHandle") bgm = nullptr;
      if (row.type == "Snd.SeHandle") se = nullptr;
      if (row.type == "Snd.Se3DHandle") se3d = nullptr;
      if (row.type == "Snd.Se3DListener") listener = nullptr;
    }
  }

  std::unique_ptr<snd::Manager> manager;
  snd::BgmHandle* bgm;
  snd::SeHandle* se;
  snd::Se3DHandle* se3d;
  snd::Se3DListener* listener;
  std::vector<std::function<void()>> made;
};

SndStage*& current() {
  static SndStage* stage = nullptr;
  return stage;
}

class SndMembersTest : public MemberRowsTest {
protected:
  SndMembersTest() {
    audiosupport::writeTestSounds(folder_);
    bind::Holder<"T.Stage"> stage(*core);
    stage.function<"Snd.BgmHandle bgm()", [] { return current()->bgm; }>();
    stage.function<"Snd.Manager manager()", [] { return current()->manager.get(); }>();
    stage.function<"Snd.Se3DHandle se3d()", [] { return current()->se3d; }>();
    stage.function<"Snd.Se3DListener listener()", [] { return current()->listener; }>();
    stage.function<"Snd.SeHandle se()", [] { return current()->se; }>();
  }
  ~SndMembersTest() override { runner.reset(); }

  audiosupport::ResourceFolder folder_;
};

Answer madeObject(const void* p) { return p; }

TEST_F(SndMembersTest, EveryMemberAnswersAndActsAsItsNative) {
  using S = SndStage;
  using A = const Args&;
  const cocos2d::Vec2 there(450.0f, -2.0f);
  const cocos2d::Vec2 hearer(-300.0f, 5.0f);
  constexpr const char* BGM = "Snd.BgmHandle";
  constexpr const char* SE = "Snd.SeHandle";
  constexpr const char* SE3D = "Snd.Se3DHandle";
  constexpr const char* LISTENER = "Snd.Se3DListener";
  const auto text = [](A a, int i) { return std::get<std::string>(a[i]).c_str(); };
  Table<S> table;
  table.stages = 2;
  table.make = [](int stage) { return std::make_unique<S>(stage); };
  table.rows = {
      {BGM, "void play(string,bool)", {std::string("music/Jingle"), false}, [&](S& s, A a) { s.bgm->play(text(a, 0), std::get<bool>(a[1])); return Answer(); }},
      {BGM, "void stop()", {}, [](S& s, A) { s.bgm->stop(); return Answer(); }},
      {BGM, "bool isPlaying()const", {}, [](S& s, A) { return Answer(s.bgm->isPlaying()); }},
      {BGM, "void pause()", {}, [](S& s, A) { s.bgm->pause(); return Answer(); }},
      {BGM, "void resume()", {}, [](S& s, A) { s.bgm->resume(); return Answer(); }},
      {BGM, "void fade(bool)", {true}, [](S& s, A a) { s.bgm->fade(std::get<bool>(a[0])); return Answer(); }},
      {BGM, "void setVolume(float)", {0.8f}, [](S& s, A a) { s.bgm->setVolume(std::get<float>(a[0])); return Answer(); }},
      {BGM, "float getVolume()const", {}, [](S& s, A) { return Answer(s.bgm->getVolume()); }},
      {BGM, "void setSpeed(float)", {1.25f}, [](S& s, A a) { s.bgm->setSpeed(std::get<float>(a[0])); return Answer(); }},
      {BGM, "float getSpeed()const", {}, [](S& s, A) { return Answer(s.bgm->getSpeed()); }},
      {BGM, "Snd.BgmHandle New()", {}, [](S&, A) { return madeObject(new snd::BgmHandle()); }},
      {BGM, "void Delete(Snd.BgmHandle)", {}, [](S& s, A) { delete s.bgm; return Answer(); }},
      {"Snd.Manager", "void setBgmEnable(bool)", {false}, [](S& s, A a) { s.manager->setBgmEnable(std::get<bool>(a[0])); return Answer(); }},
      {"Snd.Manager", "void setSeEnable(bool)", {false}, [](S& s, A a) { s.manager->setSeEnable(std::get<bool>(a[0])); return Answer(); }},
      {SE3D, "void play(string,bool)", {std::string("Pop"), false}, [&](S& s, A a) { s.se3d->play(text(a, 0), std::get<bool>(a[1])); return Answer(); }},
      {SE3D, "void stop()", {}, [](S& s, A) { s.se3d->stop(); return Answer(); }},
      {SE3D, "bool isPlaying()const", {}, [](S& s, A) { return Answer(s.se3d->isPlaying()); }},
      {SE3D, "void pause()", {}, [](S& s, A) { s.se3d->pause(); return Answer(); }},
      {SE3D, "void resume()", {}, [](S& s, A) { s.se3d->resume(); return Answer(); }},
      {SE3D, "bool isPaused()const", {}, [](S& s, A) { return Answer(s.se3d->isPaused()); }},
      {SE3D, "void setPosition(const ref Cocos2d.Vec2)", {there}, [](S& s, A a) { s.se3d->setPosition(std::get<cocos2d::Vec2>(a[0])); return Answer(); }},
      {SE3D, "const Cocos2d.Vec2 position()const", {}, [](S& s, A) { return Answer(s.se3d->position()); }},
      {SE3D, "Snd.Se3DHandle New()", {}, [](S&, A) { return madeObject(new snd::Se3DHandle()); }},
      {SE3D, "void Delete(Snd.Se3DHandle)", {}, [](S& s, A) { delete s.se3d; return Answer(); }},
      {LISTENER, "void setPosition(const ref Cocos2d.Vec2)", {hearer}, [](S& s, A a) { s.listener->setPosition(std::get<cocos2d::Vec2>(a[0])); return Answer(); }},
      {LISTENER, "Snd.Se3DListener New()", {}, [](S&, A) { return madeObject(new snd::Se3DListener()); }},
      {LISTENER, "void Delete(Snd.Se3DListener)", {}, [](S& s, A) { delete s.listener; return Answer(); }},
      {SE, "void play(string,bool)", {std::string("Tap"), false}, [&](S& s, A a) { s.se->play(text(a, 0), std::get<bool>(a[1])); return Answer(); }},
      {SE, "void stop()", {}, [](S& s, A) { s.se->stop(); return Answer(); }},
      {SE, "bool isPlaying()const", {}, [](S& s, A) { return Answer(s.se->isPlaying()); }},
      {SE, "void pause()", {}, [](S& s, A) { s.se->pause(); return Answer(); }},
      {SE, "void resume()", {}, [](S& s, A) { s.se->resume(); return Answer(); }},
      {SE, "bool isPaused()const", {}, [](S& s, A) { return Answer(s.se->isPaused()); }},
      {SE, "void setVolume(float)", {0.6f}, [](S& s, A a) { s.se->setVolume(std::get<float>(a[0])); return Answer(); }},
      {SE, "Snd.SeHandle New()", {}, [](S&, A) { return madeObject(new snd::SeHandle()); }},
      {SE, "void Delete(Snd.SeHandle)", {}, [](S& s, A) { delete s.se; return Answer(); }},
  };
  expectOneRowPerMember(gametest::sndInterface(), table);
  writeRows(table, [](const std::string& type) -> std::string {
    if (type == "Snd.Manager") return "manager";
    if (type == "Snd.Se3DListener") return "listener";
    if (type == "Snd.Se3DHandle") return "se3d";
    if (type == "Snd.SeHandle") return "se";
    return "bgm";
  });
  checkRows(table, std::function<void(S*)>([](S* s) { current() = s; }));
}

}  // namespace
