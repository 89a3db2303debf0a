/*
 * Drives the director frame by frame in a headless engine and records a journal of lifecycle
 * events to pin down their order within each main loop pass. note tags each entry with the number
 * of the frame being run, so all that happens in the second pass reads "f2". ProbeLayer logs
 * enter, exit, cleanup, update and destruction, and its onEntered and onUpdate hooks let a test
 * act from inside a frame; NoteAction logs an action's progress. The tests cover running,
 * replacing, pushing and ending scenes, autorelease draining, actions, timers and stopped
 * animation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "2d/CCActionInterval.h"
#include "2d/CCLayer.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "support/engine/HeadlessEngine.h"

using namespace cocos2d;

namespace {

using Journal = std::vector<std::string>;

// "f<frame> <what>", where frame counts mainLoop passes that draw (1 = the first).
void note(Journal* journal, const std::string& what) {
  // The count moves on only when the pass finishes, hence the + 1; work after a frame is counted,
  // like the pool drain, already carries the next number.
  journal->push_back("f" + std::to_string(Director::getInstance()->getTotalFrames() + 1) + " " + what);
}

// A layer that notes its life: enter, exit, cleanup, updates (with dt) and destruction.
class ProbeLayer : public Layer {
 public:
  // Returned autoreleased: unless a parent or a retain takes it, it dies at the next pool drain.
  static ProbeLayer* create(Journal* journal, const std::string& name) {
    auto* layer = new ProbeLayer(journal, name);
    layer->init();
    layer->autorelease();
    return layer;
  }
  ~ProbeLayer() override { note(_journal, _name + " dtor"); }

  // The hook runs after the base onEnter, so the layer is already running when a test starts an
  // action from it.
  void onEnter() override {
    Layer::onEnter();
    note(_journal, _name + " enter");
    if (onEntered) onEntered();
  }
  void onExit() override {
    note(_journal, _name + " exit");
    Layer::onExit();
  }
  void cleanup() override {
    note(_journal, _name + " cleanup");
    Layer::cleanup();
  }
  void update(float dt) override {
    char text[32];
    // %g prints six significant digits, so a frame time of 1/30 reads 0.0333333.
    std::snprintf(text, sizeof(text), " update %g", dt);
    note(_journal, _name + text);
    if (onUpdate) onUpdate();
  }

  std::function<void()> onUpdate;
  std::function<void()> onEntered;

 private:
  ProbeLayer(Journal* journal, const std::string& name) : _journal(journal), _name(name) {}
  Journal* _journal;
  std::string _name;
};

// Notes each step of an interval action (t after the first).
class NoteAction : public ActionInterval {
 public:
  static NoteAction* create(float duration, Journal* journal) {
    auto* action = new NoteAction(journal);
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  // t is the progress from 0 to 1: a 1/15 s action stepped in 1/30 s frames logs 0, 0.5 and 1.
  void update(float t) override {
    char text[32];
    std::snprintf(text, sizeof(text), "action %g", t);
    note(_journal, text);
  }

 private:
  explicit NoteAction(Journal* journal) : _journal(journal) {}
  Journal* _journal;
};

class DirectorFrameOrderTest : public enginesupport::HeadlessEngineTest {
 protected:
  // A scene holding one probe layer whose update is scheduled from the start.
  Scene* probeScene(const std::string& name, ProbeLayer** layerOut = nullptr) {
    Scene* scene = Scene::create();
    ProbeLayer* layer = ProbeLayer::create(&journal, name);
    // The update is scheduled before the layer enters, so it starts with the scene.
    layer->scheduleUpdate();
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
  }

  Journal journal;
};

TEST_F(DirectorFrameOrderTest, RunWithSceneEntersInTheFirstFrameAndUpdatesFromTheSecond) {
  Scene* scene = probeScene("A");
  director()->runWithScene(scene);
  // runWithScene only queues the scene; it becomes the running one during the first frame.
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  runFrames(3);
  EXPECT_EQ(journal, (Journal{"f1 A enter", "f2 A update 0.0333333", "f3 A update 0.0333333"}));
  EXPECT_EQ(director()->getRunningScene(), scene);
  EXPECT_EQ(director()->getDeltaTime(), kFrameTime);
}

TEST_F(DirectorFrameOrderTest, ReplaceSwitchesAfterTheUpdateAndFreesTheOldSceneThere) {
  ProbeLayer* a = nullptr;
  Scene* sceneA = probeScene("A", &a);
  director()->runWithScene(sceneA);
  runFrames(1);
  Scene* sceneB = nullptr;
  // Runs inside frame 2's update; the switch waits until after the update, which is why the
  // running scene is still A here.
  a->onUpdate = [&] {
    sceneB = probeScene("B");
    director()->replaceScene(sceneB);
    EXPECT_EQ(director()->getRunningScene(), sceneA);
    a->onUpdate = nullptr;
  };
  runFrames(2);
  EXPECT_EQ(journal, (Journal{"f1 A enter", "f2 A update 0.0333333", "f2 A exit", "f2 A cleanup", "f2 A dtor",
                              "f2 B enter", "f3 B update 0.0333333"}));
  EXPECT_EQ(director()->getRunningScene(), sceneB);
}

TEST_F(DirectorFrameOrderTest, PushKeepsTheCoveredScenePausedAndAlive) {
  ProbeLayer* root = nullptr;
  director()->runWithScene(probeScene("root", &root));
  root->onUpdate = [&] {
    director()->pushScene(probeScene("top"));
    root->onUpdate = nullptr;
  };
  runFrames(3);
  // Pushing exits root but neither cleans it up nor destroys it; it stays alive and stops running
  // while top runs.
  EXPECT_EQ(journal, (Journal{"f1 root enter", "f2 root update 0.0333333", "f2 root exit", "f2 top enter",
                              "f3 top update 0.0333333"}));
  EXPECT_FALSE(root->isRunning());
}

TEST_F(DirectorFrameOrderTest, EndPurgesAtTheNextLoopRunningSceneFirst) {
  ProbeLayer* root = nullptr;
  ProbeLayer* top = nullptr;
  director()->runWithScene(probeScene("root", &root));
  root->onUpdate = [&] {
    director()->pushScene(probeScene("top", &top));
    root->onUpdate = nullptr;
  };
  runFrames(3);
  // end is requested in frame 4's update; the next pass purges instead of drawing, so frame 5 is
  // never counted.
  top->onUpdate = [] { Director::getInstance()->end(); };
  runFrames(1);
  journal.clear();
  runFrames(1);  // purge instead of a frame
  // The running scene is torn down first, then the covered root, which logs only its destruction.
  EXPECT_EQ(journal, (Journal{"f5 top exit", "f5 top cleanup", "f5 top dtor", "f5 root dtor"}));
}

TEST_F(DirectorFrameOrderTest, ReplacingAPendingSceneDropsIt) {
  director()->runWithScene(probeScene("A"));
  runFrames(1);
  director()->replaceScene(probeScene("B"));
  // C replaces B before any switch, so B is dropped; its cleanup and destruction come at the start
  // of frame 2, before A's update.
  director()->replaceScene(probeScene("C"));
  drainPool();  // B is held by nothing now
  runFrames(1);
  EXPECT_EQ(journal, (Journal{"f1 A enter", "f2 B cleanup", "f2 B dtor", "f2 A update 0.0333333", "f2 A exit",
                              "f2 A cleanup", "f2 A dtor", "f2 C enter"}));
}

TEST_F(DirectorFrameOrderTest, AutoreleasedObjectsDieAtTheEndOfTheirFrameUnlessRetained) {
  ProbeLayer* a = nullptr;
  director()->runWithScene(probeScene("A", &a));
  runFrames(1);
  Node* kept = nullptr;
  a->onUpdate = [&] {
    // Not retained: dies at the drain after frame 2, logged as f3.
    ProbeLayer::create(&journal, "loose");
    kept = ProbeLayer::create(&journal, "kept");
    kept->retain();
    a->onUpdate = nullptr;
  };
  runFrames(1);
  // The drain follows the frame (whose count has already moved on).
  EXPECT_EQ(journal, (Journal{"f1 A enter", "f2 A update 0.0333333", "f3 loose dtor"}));
  // The retain kept it past the drain; this release was its last reference, so it dies at once.
  kept->release();
  EXPECT_EQ(journal.back(), "f3 kept dtor");
}

TEST_F(DirectorFrameOrderTest, ActionsStepBeforeUpdatesAndStartTheFrameAfterOnEnter) {
  ProbeLayer* a = nullptr;
  Scene* scene = probeScene("A", &a);
  // Started from onEnter; its first step comes in frame 2 before the update, with t = 0.
  a->onEntered = [&] { a->runAction(NoteAction::create(1.0f / 15, &journal)); };
  director()->runWithScene(scene);
  runFrames(4);
  EXPECT_EQ(journal, (Journal{"f1 A enter", "f2 action 0", "f2 A update 0.0333333", "f3 action 0.5",
                              "f3 A update 0.0333333", "f4 action 1", "f4 A update 0.0333333"}));
}

TEST_F(DirectorFrameOrderTest, NodeTimersArmInTheFirstFrameAfterEnteringAndRunAfterUpdates) {
  ProbeLayer* a = nullptr;
  Scene* scene = probeScene("A", &a);
  // Interval 1/15 s is two frames; the first call comes after frame 4's update with 0.0666 s
  // elapsed, and substr keeps the first six characters of to_string's output.
  a->schedule([this](float dt) { note(&journal, "timer " + std::to_string(dt).substr(0, 6)); }, 1.0f / 15,
              "timer");
  director()->runWithScene(scene);
  runFrames(5);
  EXPECT_EQ(journal, (Journal{"f1 A enter", "f2 A update 0.0333333", "f3 A update 0.0333333",
                              "f4 A update 0.0333333", "f4 timer 0.0666", "f5 A update 0.0333333"}));
}

TEST_F(DirectorFrameOrderTest, StoppedAnimationRunsNoFramesAndRestartsWithZeroDelta) {
  director()->runWithScene(probeScene("A"));
  runFrames(2);
  director()->stopAnimation();
  // While stopped these passes draw nothing and log nothing.
  runFrames(2);
  director()->startAnimation();
  runFrames(1);
  // The first frame after restarting has a delta of 0, and only three frames were counted in
  // total.
  EXPECT_EQ(journal, (Journal{"f1 A enter", "f2 A update 0.0333333", "f3 A update 0"}));
  EXPECT_EQ(director()->getTotalFrames(), 3u);
}

TEST_F(DirectorFrameOrderTest, AnimationIntervalAndStatisticsAreStored) {
  // The values are stored as set, and the director is not animating here.
  director()->setAnimationInterval(1.0 / 30);
  director()->setDisplayStats(false);
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_FALSE(director()->isAnimating());
}

}  // namespace
