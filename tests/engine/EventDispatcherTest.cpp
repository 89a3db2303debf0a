/*
 * Drives touch, keyboard and custom events through a headless view and the director's event
 * dispatcher, and records what each listener sees as lines in a journal. The fixture runs an empty
 * scene in a 100x100 view. The oneByOne and allAtOnce helpers build listeners that append "<name>
 * <phase> <ids>". touches() feeds a list of touch ids, all at (10,10), to one of the view's
 * handler methods. Each test compares the journal with an exact expected order, pinning down
 * dispatch order, claiming and swallowing, node lifetime, changes made during a dispatch and
 * stopped propagation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "2d/CCLayer.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "base/CCEventCustom.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventKeyboard.h"
#include "base/CCEventListenerCustom.h"
#include "base/CCEventListenerKeyboard.h"
#include "base/CCEventListenerTouch.h"
#include "base/CCTouch.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"

using namespace cocos2d;

namespace {

using Journal = std::vector<std::string>;

// A running scene in a 100x100 view, and helpers to send touches and keys through the view and dispatcher.
class EventDispatcherTest : public enginesupport::HeadlessEngineTest {
 protected:
  // The view is given to the director before the scene runs. One frame then lets the scene start
  // running, which matters because listeners on nodes outside a running scene do not fire.
  void SetUp() override {
    HeadlessEngineTest::SetUp();
    view = enginesupport::HeadlessView::create(100, 100);
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
    scene = Scene::create();
    director()->runWithScene(scene);
    runFrames(1);
  }

  EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

  // Local z order z among siblings decides the order of scene-graph listeners.
  Node* addNode(Node* parent, int z = 0) {
    Node* node = Node::create();
    parent->addChild(node, z);
    return node;
  }

  // One-by-one listener noting "<name> <phase> <touch id>"; claims when claim is set.
  EventListenerTouchOneByOne* oneByOne(const std::string& name, bool claim, bool swallow) {
    auto* listener = EventListenerTouchOneByOne::create();
    // A swallowing listener that claims a touch hides that touch from every listener after it.
    listener->setSwallowTouches(swallow);
    // The returned claim decides whether this listener gets the later moved and ended phases of
    // the touch.
    listener->onTouchBegan = [this, name, claim](Touch* touch, Event*) {
      journal.push_back(name + " began " + std::to_string(touch->getID()));
      return claim;
    };
    listener->onTouchMoved = [this, name](Touch* touch, Event*) {
      journal.push_back(name + " moved " + std::to_string(touch->getID()));
    };
    listener->onTouchEnded = [this, name](Touch* touch, Event*) {
      journal.push_back(name + " ended " + std::to_string(touch->getID()));
    };
    return listener;
  }

  EventListenerTouchAllAtOnce* allAtOnce(const std::string& name) {
    auto* listener = EventListenerTouchAllAtOnce::create();
    // note builds one callback per phase; each appends all touch ids of its call on a single line.
    auto note = [this, name](const char* phase) {
      return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
        std::string ids;
        for (Touch* touch : touches) ids += " " + std::to_string(touch->getID());
        journal.push_back(name + " " + phase + ids);
      };
    };
    listener->onTouchesBegan = note("began");
    listener->onTouchesMoved = note("moved");
    listener->onTouchesEnded = note("ended");
    return listener;
  }

  // All ids go in one call at (10,10), inside the view. handler is a member pointer such as
  // &GLView::handleTouchesBegin. The ids passed in are not what listeners see: the journal shows
  // each touch numbered by its slot, starting at 0.
  void touches(void (GLView::*handler)(int, std::intptr_t[], float[], float[]),
               std::vector<std::intptr_t> ids) {
    std::vector<float> xs(ids.size(), 10.0f), ys(ids.size(), 10.0f);
    (view->*handler)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
  }

  enginesupport::HeadlessView* view = nullptr;
  Scene* scene = nullptr;
  Journal journal;
};

TEST_F(EventDispatcherTest, TopMostNodeFirstThenFixedPrioritiesAroundTheSceneGraph) {
  Node* back = addNode(scene, -1);
  Node* middle = addNode(scene, 0);
  Node* front = addNode(scene, 5);
  Node* frontChild = addNode(front, -3);  // drawn before its parent
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("middle", false, false), middle);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("back", false, false), back);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("front", false, false), front);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("frontChild", false, false), frontChild);
  dispatcher()->addEventListenerWithFixedPriority(oneByOne("fixed+2", false, false), 2);
  dispatcher()->addEventListenerWithFixedPriority(oneByOne("fixed-1", false, false), -1);
  dispatcher()->addEventListenerWithFixedPriority(oneByOne("fixed-5", false, false), -5);
  // Touch id 1 is noted as 0. The expected order is: negative fixed priorities ascending, then
  // scene-graph listeners from the topmost drawn node down (front at z 5, its child at -3 drawn
  // before it, middle, back), then positive fixed priorities.
  touches(&GLView::handleTouchesBegin, {1});
  EXPECT_EQ(journal, (Journal{"fixed-5 began 0", "fixed-1 began 0", "front began 0", "frontChild began 0",
                              "middle began 0", "back began 0", "fixed+2 began 0"}));

  // A higher global z outranks the local order; a z change re-sorts.
  journal.clear();
  // back's global z of 1 now outranks every local order. front's local z of -2 puts it and its
  // child below middle.
  back->setGlobalZOrder(1);
  front->setLocalZOrder(-2);
  // Ending touch 1 frees slot 0, so touch 2 is noted as 0 again.
  touches(&GLView::handleTouchesEnd, {1});
  touches(&GLView::handleTouchesBegin, {2});
  EXPECT_EQ(journal, (Journal{"fixed-5 began 0", "fixed-1 began 0", "back began 0", "middle began 0",
                              "front began 0", "frontChild began 0", "fixed+2 began 0"}));
}

TEST_F(EventDispatcherTest, ClaimedTouchesGoOnlyToTheirClaimerAndSwallowingHidesThem) {
  Node* low = addNode(scene, 0);
  Node* high = addNode(scene, 1);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("low", true, false), low);
  dispatcher()->addEventListenerWithSceneGraphPriority(allAtOnce("all"), low);
  // high claims and swallows; low claims without swallowing. The all-at-once listener also hangs
  // on low.
  EventListenerTouchOneByOne* swallower = oneByOne("high", true, true);
  // Claims only the touch in slot 0.
  swallower->onTouchBegan = [this](Touch* touch, Event*) {
    journal.push_back("high began " + std::to_string(touch->getID()));
    return touch->getID() == 0;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(swallower, high);

  // Ids 40 and 41 become slots 0 and 1. high sees both begins but claims and swallows only slot 0,
  // so low and all see only slot 1, and high sees nothing more of slot 1.
  touches(&GLView::handleTouchesBegin, {40, 41});
  touches(&GLView::handleTouchesMove, {40, 41});
  touches(&GLView::handleTouchesEnd, {40, 41});
  EXPECT_EQ(journal, (Journal{"high began 0", "high began 1", "low began 1", "all began 1",  //
                              "high moved 0", "low moved 1", "all moved 1",                  //
                              "high ended 0", "low ended 1", "all ended 1"}));
}

TEST_F(EventDispatcherTest, ListenersFollowTheirNodeInAndOutOfTheRunningScene) {
  Node* node = Node::create();
  // The node is retained so it outlives its removal from the scene, and the later release can
  // destroy it.
  node->retain();
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("node", false, false), node);
  touches(&GLView::handleTouchesBegin, {1});  // not running: paused
  scene->addChild(node);
  touches(&GLView::handleTouchesBegin, {2});
  node->setVisible(false);  // visibility does not matter
  touches(&GLView::handleTouchesBegin, {3});
  // Out of the scene the listener pauses again, so touch 4 is not noted.
  node->removeFromParentAndCleanup(false);
  touches(&GLView::handleTouchesBegin, {4});
  EXPECT_EQ(journal, (Journal{"node began 1", "node began 2"}));

  // The node's destruction removes its listeners.
  node->release();
  scene->addChild(addNode(scene));
  // The journal stays at two lines, so the destroyed node's listener no longer fires.
  touches(&GLView::handleTouchesBegin, {5});
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EventDispatcherTest, ListenersAddedDuringADispatchJoinFromTheNextEventAndRemovedOnesStopAtOnce) {
  Node* node = addNode(scene);
  EventListenerTouchOneByOne* victim = oneByOne("victim", false, false);
  // victim at fixed priority 5 would run after adder at 1.
  dispatcher()->addEventListenerWithFixedPriority(victim, 5);
  auto* adder = EventListenerTouchOneByOne::create();
  adder->onTouchBegan = [&](Touch*, Event*) {
    journal.push_back("adder");
    dispatcher()->removeEventListener(victim);
    // journal.size() == 1 holds only on the first call, so late is added once.
    if (journal.size() == 1)
      dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("late", false, false), node);
    return false;
  };
  dispatcher()->addEventListenerWithFixedPriority(adder, 1);
  touches(&GLView::handleTouchesBegin, {1});
  touches(&GLView::handleTouchesBegin, {2});
  // Touch 1 never ends, so touch 2 takes slot 1. late joins only from the second event and, as a
  // scene-graph listener, runs before adder's fixed priority 1. victim never runs, because its
  // removal during the first dispatch takes effect at once.
  EXPECT_EQ(journal, (Journal{"adder", "late began 1", "adder"}));
}

TEST_F(EventDispatcherTest, RemoveAllKeepsTheEnginesOwnCustomListeners) {
  int foreground = 0, mine = 0;
  dispatcher()->addCustomEventListener("event_come_to_foreground", [&](EventCustom*) { ++foreground; });
  dispatcher()->addCustomEventListener("mine", [&](EventCustom*) { ++mine; });
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("touch", false, false), scene);
  // Afterwards the "event_come_to_foreground" listener still fires, while the test's own custom
  // listener and touch listener are gone.
  dispatcher()->removeAllEventListeners();
  dispatcher()->dispatchCustomEvent("event_come_to_foreground");
  dispatcher()->dispatchCustomEvent("mine");
  touches(&GLView::handleTouchesBegin, {1});
  EXPECT_EQ(foreground, 1);
  EXPECT_EQ(mine, 0);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispatcherTest, UnavailableListenersAreRefusedAndClonesCopyCallbacksAndSwallowing) {
  auto* incomplete = EventListenerTouchOneByOne::create();
  // A one-by-one listener without onTouchBegan is unavailable, and adding it is refused without
  // registering it.
  incomplete->onTouchMoved = [](Touch*, Event*) {};
  EXPECT_FALSE(incomplete->checkAvailable());
  dispatcher()->addEventListenerWithFixedPriority(incomplete, 1);
  EXPECT_FALSE(incomplete->isRegistered());
  // All-at-once and keyboard listeners with no callbacks are unavailable too.
  EXPECT_FALSE(EventListenerTouchAllAtOnce::create()->checkAvailable());
  EXPECT_FALSE(EventListenerKeyboard::create()->checkAvailable());

  EventListenerTouchOneByOne* original = oneByOne("clone", true, true);
  // The clone keeps the callbacks and the swallowing setting but starts unregistered, so it can be
  // added on its own.
  EventListenerTouchOneByOne* copy = original->clone();
  EXPECT_TRUE(copy->isSwallowTouches());
  EXPECT_FALSE(copy->isRegistered());
  dispatcher()->addEventListenerWithFixedPriority(copy, 1);
  touches(&GLView::handleTouchesBegin, {1});
  EXPECT_EQ(journal, (Journal{"clone began 0"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
  auto* first = EventListenerTouchOneByOne::create();
  first->onTouchBegan = [](Touch*, Event* event) {
    // Stopping here, at fixed priority -1, keeps both the one-by-one and the all-at-once listener
    // at priority 1 from running.
    event->stopPropagation();
    return false;
  };
  dispatcher()->addEventListenerWithFixedPriority(first, -1);
  dispatcher()->addEventListenerWithFixedPriority(oneByOne("second", false, false), 1);
  dispatcher()->addEventListenerWithFixedPriority(allAtOnce("all"), 1);
  touches(&GLView::handleTouchesBegin, {1});
  EXPECT_TRUE(journal.empty());
}

// The back key arrives as key code 6 and is acted on when released.
class BackKeyLayer : public Layer {
 public:
  // The release listener hangs on the layer with scene-graph priority, so it fires only while the
  // layer is in a running scene. The layer is autoreleased, so the caller must add it to a parent
  // to keep it alive.
  static BackKeyLayer* create(Journal* journal) {
    auto* layer = new BackKeyLayer(journal);
    layer->init();
    layer->autorelease();
    auto* listener = EventListenerKeyboard::create();
    // CC_CALLBACK_2 binds the member function to this layer.
    listener->onKeyReleased = CC_CALLBACK_2(BackKeyLayer::onKeyReleased, layer);
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
  }
  void onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) override {
    _journal->push_back("released " + std::to_string(static_cast<int>(keyCode)));
  }

 private:
  explicit BackKeyLayer(Journal* journal) : _journal(journal) {}
  Journal* _journal;
};

TEST_F(EventDispatcherTest, KeyboardListenersSeePressesAndReleases) {
  scene->addChild(BackKeyLayer::create(&journal));
  auto* pressed = EventListenerKeyboard::create();
  pressed->onKeyPressed = [this](EventKeyboard::KeyCode keyCode, Event*) {
    journal.push_back("pressed " + std::to_string(static_cast<int>(keyCode)));
  };
  dispatcher()->addEventListenerWithFixedPriority(pressed, 1);
  EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true);
  // The release is sent as KEY_ESCAPE, yet the expected journal has the layer noting 6, the same
  // number as the KEY_BACK press.
  EventKeyboard up(EventKeyboard::KeyCode::KEY_ESCAPE, false);
  dispatcher()->dispatchEvent(&down);
  dispatcher()->dispatchEvent(&up);
  EXPECT_EQ(journal, (Journal{"pressed 6", "released 6"}));
}

TEST_F(EventDispatcherTest, NothingIsDispatchedBeforeTheDirectorHasAView) {
  int calls = 0;
  // A dispatcher made on its own, outside the director, starts disabled. The first custom event is
  // dropped, and only after setEnabled(true) does the same dispatch reach the listener.
  auto* fresh = new EventDispatcher();
  fresh->addCustomEventListener("x", [&](EventCustom*) { ++calls; });
  fresh->dispatchCustomEvent("x");
  EXPECT_EQ(calls, 0);
  fresh->setEnabled(true);
  fresh->dispatchCustomEvent("x");
  EXPECT_EQ(calls, 1);
  // The dispatcher was made with new, so it is released by hand.
  fresh->release();
}

}  // namespace
