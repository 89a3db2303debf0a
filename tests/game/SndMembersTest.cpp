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
// effect at 0.25, the positional effect moved nearer the listener since the last frame (so the next
// frame shows whether a listener is still set). Stage 1: the same with the music and both effects paused.
struct SndStage {
  explicit SndStage(int stage) {
    // The manager is owned by the stage; the handles are raw pointers because a Delete row can
    // destroy one, after which took() nulls the field and the destructor's delete does nothing.
    manager = std::make_unique<snd::Manager>();
    bgm = new snd::BgmHandle();
    se = new snd::SeHandle();
    se3d = new snd::Se3DHandle();
    listener = new snd::Se3DListener();
    bgm->play("music/Song", true);
    bgm->setVolume(0.5f);
    // The effect's volume is set before it plays, so it is heard at 0.25 from its first frame.
    se->setVolume(0.25f);
    se->play("Pop", true);
    // The listener at (-30, 11) and the positional effect at (570, 7); it is moved to (150, 7) at
    // the end, so the next frame places it again.
    listener->setPosition(cocos2d::Vec2(-30.0f, 11.0f));
    se3d->setPosition(cocos2d::Vec2(570.0f, 7.0f));
    se3d->play("Tap", true);
    // Two frames pass before the speed change and the pauses, so all three sounds are already
    // sounding when stage 1 pauses them.
    manager->update();
    manager->update();
    bgm->setSpeed(0.75f);
    if (stage == 1) {
      bgm->pause();
      se->pause();
      se3d->pause();
    }
    // A third frame applies the speed and, on stage 1, the pauses before any row runs.
    manager->update();
    // Moved since the last frame: the next frame places it anew while a listener is set.
    se3d->setPosition(cocos2d::Vec2(150.0f, 7.0f));
  }
  ~SndStage() {
    // Objects made by New rows go first; the stage's own fields may already be null from a Delete
    // row, and deleting null is harmless.
    for (const auto& drop : made) drop();
    delete listener;
    delete se3d;
    delete se;
    delete bgm;
  }

  // After one more frame: the music, each handle, and the last mixed sample of each side.
  std::string observe() {
    // The row's call takes effect on the mix only after this frame.
    manager->update();
    const snd::BgmPlayer& music = manager->bgm();
    char text[256];
    std::snprintf(text, sizeof text, "music playing %d volume %.9g speed %.9g\n", music.isPlaying(),
                  music.getVolume(), music.getSpeed());
    std::string seen = text;
    // The effect and the positional effect are left out once a Delete row has nulled them; the
    // listener is never reported.
    if (se)
      seen += std::string("effect playing ") + (se->isPlaying() ? "1" : "0") + " paused " +
              (se->isPaused() ? "1" : "0") + "\n";
    if (se3d) {
      std::snprintf(text, sizeof text, "positional playing %d paused %d at (%.9g, %.9g)\n", se3d->isPlaying(),
                    se3d->isPaused(), se3d->position().x, se3d->position().y);
      seen += text;
    }
    // The last captured frame gives one sample per side; the count shows how many New objects are
    // still held.
    std::snprintf(text, sizeof text, "mix %.9g %.9g, %zu made", capturedLeft(capturedFrames() - 1),
                  capturedRight(capturedFrames() - 1), made.size());
    return seen + text;
  }

  // Objects made by "New" are kept to the end; those deleted are forgotten.
  void took(const Row<SndStage>& row, const Answer& answer) {
    const std::string name = memberName(row.declaration);
    if (name == "New") {
      // A New answer carries the object as a const void*; the stored deleter casts back to the
      // type the row names, so the right destructor runs at teardown.
      void* p = const_cast<void*>(std::get<const void*>(answer));
      if (row.type == "Snd.BgmHandle") made.push_back([p] { delete static_cast<snd::BgmHandle*>(p); });
      if (row.type == "Snd.SeHandle") made.push_back([p] { delete static_cast<snd::SeHandle*>(p); });
      if (row.type == "Snd.Se3DHandle") made.push_back([p] { delete static_cast<snd::Se3DHandle*>(p); });
      if (row.type == "Snd.Se3DListener") made.push_back([p] { delete static_cast<snd::Se3DListener*>(p); });
    }
    if (name == "Delete") {
      // A deleted object is forgotten so neither observe() nor the destructor touches it again.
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
  // Deleters for New objects, run once each when the stage is destroyed.
  std::vector<std::function<void()>> made;
};

// The stage the T.Stage functions read from; checkRows sets it before each stage's rows through
// the callback passed at the end of the test.
SndStage*& current() {
  static SndStage* stage = nullptr;
  return stage;
}

class SndMembersTest : public MemberRowsTest {
 protected:
  SndMembersTest() {
    // The test sounds must be in folder_ before any stage plays "music/Song", "Pop" or "Tap".
    audiosupport::writeTestSounds(folder_);
    bind::Holder<"T.Stage"> stage(*core);
    // Each function answers the current stage's field, so a script acts on the same objects the
    // native calls act on; the names must match those writeRows is given below.
    stage.function<"Snd.BgmHandle bgm()", [] { return current()->bgm; }>();
    stage.function<"Snd.Manager manager()", [] { return current()->manager.get(); }>();
    stage.function<"Snd.Se3DHandle se3d()", [] { return current()->se3d; }>();
    stage.function<"Snd.Se3DListener listener()", [] { return current()->listener; }>();
    stage.function<"Snd.SeHandle se()", [] { return current()->se; }>();
  }
  // The runner is released in the body, so before folder_ and the rest of this class go.
  ~SndMembersTest() override { runner.reset(); }

  audiosupport::ResourceFolder folder_;
};

// The same calls made natively on the stage's handle `h`.
template <class H>
auto act(H* SndStage::*h, void (H::*member)()) {
  // Calls a no-argument member on the handle the stage field `h` points to and answers nothing.
  return [=](SndStage& s, const Args&) {
    ((s.*h)->*member)();
    return Answer();
  };
}
template <class H, class R>
auto ask(H* SndStage::*h, R (H::*member)() const) {
  // Answers the member's return value, for example a float volume or a Vec2 position.
  return [=](SndStage& s, const Args&) { return Answer(((s.*h)->*member)()); };
}
template <class H, class V>
auto give(H* SndStage::*h, void (H::*member)(V)) {
  // The argument type is decayed before it is read from the row, so setPosition(const Vec2&) takes
  // the Vec2 stored in the row.
  return [=](SndStage& s, const Args& a) {
    ((s.*h)->*member)(std::get<std::decay_t<V>>(a[0]));
    return Answer();
  };
}
template <class H>
auto play(H* SndStage::*h) {
  // The first argument is the sound's name and the second the bool flag, in the order of
  // "play(string,bool)".
  return [=](SndStage& s, const Args& a) {
    (s.*h)->play(std::get<std::string>(a[0]).c_str(), std::get<bool>(a[1]));
    return Answer();
  };
}
template <class H>
Answer makeNew(SndStage&, const Args&) {
  // Ownership of the new object goes to took(), which keeps a deleter for it.
  return static_cast<const void*>(new H());
}
template <class H>
auto drop(H* SndStage::*h) {
  return [=](SndStage& s, const Args&) {
    // Deletes the stage's own object; took() then nulls the field.
    delete (s.*h);
    return Answer();
  };
}
auto turn(void (snd::Manager::*member)(bool)) {
  // Sets one of the manager's switches from the row's bool argument.
  return [=](SndStage& s, const Args& a) {
    (s.manager.get()->*member)(std::get<bool>(a[0]));
    return Answer();
  };
}

TEST_F(SndMembersTest, EveryMemberAnswersAndActsAsItsNative) {
  using S = SndStage;
  using snd::BgmHandle, snd::Se3DHandle, snd::Se3DListener, snd::SeHandle;
  constexpr const char* BGM = "Snd.BgmHandle";
  constexpr const char* SE = "Snd.SeHandle";
  constexpr const char* SE3D = "Snd.Se3DHandle";
  constexpr const char* LISTENER = "Snd.Se3DListener";
  const cocos2d::Vec2 there(450.0f, -2.0f);
  const cocos2d::Vec2 hearer(-300.0f, 5.0f);
  Table<S> table;
  // Stage 0 leaves everything sounding and stage 1 pauses all three, as the constructor chooses.
  table.stages = 2;
  table.make = [](int stage) { return std::make_unique<S>(stage); };
  table.rows = {
      {BGM, "void play(string,bool)", {std::string("music/Jingle"), false}, play(&S::bgm)},
      {BGM, "void stop()", {}, act(&S::bgm, &BgmHandle::stop)},
      {BGM, "bool isPlaying()const", {}, ask(&S::bgm, &BgmHandle::isPlaying)},
      {BGM, "void pause()", {}, act(&S::bgm, &BgmHandle::pause)},
      {BGM, "void resume()", {}, act(&S::bgm, &BgmHandle::resume)},
      {BGM, "void fade(bool)", {true}, give(&S::bgm, &BgmHandle::fade)},
      {BGM, "void setVolume(float)", {0.8f}, give(&S::bgm, &BgmHandle::setVolume)},
      {BGM, "float getVolume()const", {}, ask(&S::bgm, &BgmHandle::getVolume)},
      {BGM, "void setSpeed(float)", {1.25f}, give(&S::bgm, &BgmHandle::setSpeed)},
      {BGM, "float getSpeed()const", {}, ask(&S::bgm, &BgmHandle::getSpeed)},
      {BGM, "Snd.BgmHandle New()", {}, makeNew<BgmHandle>},
      {BGM, "void Delete(Snd.BgmHandle)", {}, drop(&S::bgm)},
      {"Snd.Manager", "void setBgmEnable(bool)", {false}, turn(&snd::Manager::setBgmEnable)},
      {"Snd.Manager", "void setSeEnable(bool)", {false}, turn(&snd::Manager::setSeEnable)},
      {SE3D, "void play(string,bool)", {std::string("Pop"), false}, play(&S::se3d)},
      {SE3D, "void stop()", {}, act(&S::se3d, &Se3DHandle::stop)},
      {SE3D, "bool isPlaying()const", {}, ask(&S::se3d, &Se3DHandle::isPlaying)},
      {SE3D, "void pause()", {}, act(&S::se3d, &Se3DHandle::pause)},
      {SE3D, "void resume()", {}, act(&S::se3d, &Se3DHandle::resume)},
      {SE3D, "bool isPaused()const", {}, ask(&S::se3d, &Se3DHandle::isPaused)},
      {SE3D, "void setPosition(const ref Cocos2d.Vec2)", {there}, give(&S::se3d, &Se3DHandle::setPosition)},
      {SE3D, "const Cocos2d.Vec2 position()const", {}, ask(&S::se3d, &Se3DHandle::position)},
      {SE3D, "Snd.Se3DHandle New()", {}, makeNew<Se3DHandle>},
      {SE3D, "void Delete(Snd.Se3DHandle)", {}, drop(&S::se3d)},
      {LISTENER,
       "void setPosition(const ref Cocos2d.Vec2)",
       {hearer},
       give(&S::listener, &Se3DListener::setPosition)},
      {LISTENER, "Snd.Se3DListener New()", {}, makeNew<Se3DListener>},
      {LISTENER, "void Delete(Snd.Se3DListener)", {}, drop(&S::listener)},
      {SE, "void play(string,bool)", {std::string("Tap"), false}, play(&S::se)},
      {SE, "void stop()", {}, act(&S::se, &SeHandle::stop)},
      {SE, "bool isPlaying()const", {}, ask(&S::se, &SeHandle::isPlaying)},
      {SE, "void pause()", {}, act(&S::se, &SeHandle::pause)},
      {SE, "void resume()", {}, act(&S::se, &SeHandle::resume)},
      {SE, "bool isPaused()const", {}, ask(&S::se, &SeHandle::isPaused)},
      {SE, "void setVolume(float)", {0.6f}, give(&S::se, &SeHandle::setVolume)},
      {SE, "Snd.SeHandle New()", {}, makeNew<SeHandle>},
      {SE, "void Delete(Snd.SeHandle)", {}, drop(&S::se)},
  };
  expectOneRowPerMember(gametest::sndInterface(), table);
  // Names the T.Stage function that yields the object of each type; any type not listed falls back
  // to "bgm".
  writeRows(table, [](const std::string& type) -> std::string {
    if (type == "Snd.Manager") return "manager";
    if (type == "Snd.Se3DListener") return "listener";
    if (type == "Snd.Se3DHandle") return "se3d";
    if (type == "Snd.SeHandle") return "se";
    return "bgm";
  });
  // Points current() at each stage before its rows run, so the registered functions see that
  // stage.
  checkRows(table, std::function<void(S*)>([](S* s) { current() = s; }));
}

}  // namespace
