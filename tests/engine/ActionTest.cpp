/*
 * Drives a cocos2d ActionManager directly to pin down how actions are started, stepped, stopped
 * and released. RecordAction appends "name start", "name t" for each update and "name stop" to a
 * Journal it only points at. Each test adds actions for a retained node to a fresh manager,
 * advances it with steps(), and compares the journal, reference counts or durations with expected
 * values. Sequence, RepeatForever and DelayTime are checked for how one step's time is split
 * across their children and for clones being separate objects.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "2d/CCActionInterval.h"
#include "2d/CCActionManager.h"
#include "2d/CCNode.h"
#include "support/engine/HeadlessEngine.h"

using namespace cocos2d;

namespace {

using Journal = std::vector<std::string>;

// "%g" prints the shortest form, so 0.25 gives "a 0.25" and 1.0 gives "a 1", matching the expected
// journal strings; snprintf cuts the text to fit the 64-byte buffer.
std::string format(const std::string& name, float t) {
  char text[64];
  std::snprintf(text, sizeof(text), "%s %g", name.c_str(), t);
  return text;
}

// An interval action written the way custom actions are: init, start, update, stop, clone.
class RecordAction : public ActionInterval {
 public:
  // The usual cocos2d construction: initWithDuration, then autorelease, so the caller gets an
  // object the pool releases unless the manager or a Sequence retains it.
  static RecordAction* create(float duration, Journal* journal, const std::string& name) {
    auto* action = new RecordAction(journal, name);
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  // The clone shares the journal pointer and the name, so its entries are indistinguishable from
  // the original's.
  RecordAction* clone() const override { return create(_duration, _journal, _name); }
  // The base call comes first so the target and elapsed time are set before the entry is recorded.
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    _journal->push_back(_name + " start");
  }
  void update(float t) override { _journal->push_back(format(_name, t)); }
  // The entry is written before the base stop clears the target.
  void stop() override {
    _journal->push_back(_name + " stop");
    ActionInterval::stop();
  }

 private:
  RecordAction(Journal* journal, const std::string& name) : _journal(journal), _name(name) {}
  Journal* _journal;
  std::string _name;
};

class ActionTest : public enginesupport::HeadlessEngineTest {
 protected:
  void SetUp() override {
    HeadlessEngineTest::SetUp();
    // Both are held here with one reference each and released in TearDown; the extra retain keeps
    // the node alive across pool drains.
    manager = new ActionManager();
    node = Node::create();
    node->retain();
  }
  void TearDown() override {
    manager->release();
    node->release();
    HeadlessEngineTest::TearDown();
  }
  // Each manager->update(dt) stands for one frame.
  void steps(int n, float dt) {
    for (int i = 0; i < n; ++i) manager->update(dt);
  }

  ActionManager* manager = nullptr;
  Node* node = nullptr;
  Journal journal;
};

// The first step reports t = 0 whatever its dt; four steps of 0.25 s then reach 1, the action
// stops and the manager drops it, leaving no running actions.
TEST_F(ActionTest, IntervalStartsAtOnceDiscardsTheFirstDtAndEndsWithOneUpdateOfOne) {
  manager->addAction(RecordAction::create(1.0f, &journal, "a"), node, false);
  EXPECT_EQ(journal, (Journal{"a start"}));
  steps(1, 9.0f);  // first step: t = 0 whatever the dt
  steps(5, 0.25f);
  EXPECT_EQ(journal, (Journal{"a start", "a 0", "a 0.25", "a 0.5", "a 0.75", "a 1", "a stop"}));
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
}

// Dividing elapsed time by a duration of FLT_EPSILON stays finite; the first step reports 0, and
// any dt on the second overshoots and clamps to 1.
TEST_F(ActionTest, ZeroDurationBecomesEpsilonAndTakesTwoSteps) {
  auto* action = RecordAction::create(0.0f, &journal, "z");
  EXPECT_EQ(action->getDuration(), FLT_EPSILON);
  manager->addAction(action, node, false);
  steps(1, 0.1f);
  EXPECT_EQ(journal.back(), "z 0");
  steps(1, 0.1f);
  EXPECT_EQ(journal, (Journal{"z start", "z 0", "z 1", "z stop"}));
}

TEST_F(ActionTest, ManagerHoldsTheNodeWhileItHasActions) {
  // Draining the pool removes the hold that Node::create added, so only the fixture's retain
  // counts.
  drainPool();
  EXPECT_EQ(node->getReferenceCount(), 1u);
  manager->addAction(RecordAction::create(0.5f, &journal, "a"), node, false);
  EXPECT_EQ(node->getReferenceCount(), 2u);
  // Steps at t 0, 0.5 and 1 finish the 0.5 s action, and the manager releases the node again.
  steps(3, 0.25f);
  EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(ActionTest, NodeHeldOnlyByTheManagerIsDroppedAfterThePass) {
  int deaths = 0;
  struct Dying : Node {
    int* deaths;
    ~Dying() override { ++*deaths; }
  };
  auto* dying = new Dying();
  dying->deaths = &deaths;
  manager->addAction(RecordAction::create(5.0f, &journal, "a"), dying, false);
  // After one pass the node is destroyed although its 5 s action has not finished, and stop is
  // never called on it.
  dying->release();  // only the manager holds it now
  steps(1, 0.1f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(journal, (Journal{"a start", "a 0"}));  // stepped once, never stopped
}

TEST_F(ActionTest, RemovingDoesNotStopAndPausedStateComesFromTheFirstAction) {
  auto* first = RecordAction::create(1.0f, &journal, "first");
  manager->addAction(first, node, true);
  // The paused flag belongs to the target's entry, which the first action created, so this false
  // has no effect.
  manager->addAction(RecordAction::create(1.0f, &journal, "second"), node, false);  // entry stays paused
  steps(2, 0.5f);
  EXPECT_EQ(journal, (Journal{"first start", "second start"}));
  manager->resumeTarget(node);
  // Removing takes the action out without calling stop, so no "first stop" appears; only "second"
  // then steps, starting at t 0.
  manager->removeAction(first);
  steps(1, 0.5f);
  EXPECT_EQ(journal, (Journal{"first start", "second start", "second 0"}));
}

TEST_F(ActionTest, ActionRemovedDuringItsOwnStepFinishesTheStepSafely) {
  struct SelfStopping : ActionInterval {
    ActionManager* owner = nullptr;
    // Removes every action of its own target in the middle of the manager's pass; the pass must
    // still end with none left running.
    void update(float) override { owner->removeAllActionsFromTarget(getOriginalTarget()); }
  };
  auto* action = new SelfStopping();
  action->owner = manager;
  action->initWithDuration(1.0f);
  action->autorelease();
  manager->addAction(action, node, false);
  manager->update(0.1f);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
}

TEST_F(ActionTest, SequenceRunsEachActionToOneBeforeStartingTheNext) {
  manager->addAction(Sequence::create(RecordAction::create(1.0f, &journal, "a"),
                                      RecordAction::create(1.0f, &journal, "b"), nullptr),
                     node, false);
  steps(1, 0.0f);
  // The sequence lasts 2 s; at 0.5 s it hands "a" t 0.5, at 1 s it finishes "a" and starts "b" at
  // 0, and at 2 s "b" gets 1 and stops.
  steps(4, 0.5f);
  EXPECT_EQ(journal, (Journal{"a start", "a 0", "a 0.5", "a 1", "a stop", "b start", "b 0", "b 0.5", "b 1",
                              "b stop"}));
}

TEST_F(ActionTest, SequenceSkippedOverByALargeStepStillRunsEveryActionOnce) {
  manager->addAction(Sequence::create(RecordAction::create(0.5f, &journal, "a"), DelayTime::create(0.5f),
                                      RecordAction::create(0.5f, &journal, "c"), nullptr),
                     node, false);
  steps(1, 0.0f);
  // The 10 s step clamps the 1.5 s sequence to its end: "a" gets 1, the delay passes unrecorded,
  // and "c" starts and goes straight to 1 without a 0.
  steps(1, 10.0f);
  EXPECT_EQ(journal, (Journal{"a start", "a 0", "a 1", "a stop", "c start", "c 1", "c stop"}));
}

TEST_F(ActionTest, OneActionSequenceAndTheNullTerminatedForms) {
  Sequence* single = Sequence::create(RecordAction::create(1.0f, &journal, "a"), nullptr);
  ASSERT_NE(single, nullptr);
  EXPECT_FLOAT_EQ(single->getDuration(), 1.0f);
  // A list holding only the terminator gives null; a longer one sums its children's durations, 1 +
  // 2 + 3 = 6.
  EXPECT_EQ(Sequence::create(nullptr), nullptr);
  Sequence* three =
      Sequence::create(DelayTime::create(1), DelayTime::create(2), DelayTime::create(3), nullptr);
  EXPECT_FLOAT_EQ(three->getDuration(), 6.0f);
  Sequence* clone = three->clone();
  EXPECT_FLOAT_EQ(clone->getDuration(), 6.0f);
  EXPECT_NE(clone, three);
}

TEST_F(ActionTest, RepeatForeverRestartsAndCarriesTheOvershoot) {
  auto* repeat = RepeatForever::create(
      Sequence::create(RecordAction::create(1.0f, &journal, "a"), DelayTime::create(1.0f), nullptr));
  manager->addAction(repeat, node, false);
  steps(1, 0.0f);
  steps(3, 0.75f);  // 0.75, 1.5, 2.25: the round ends 0.25 s early
  // The inner sequence lasts 2 s: 0.75 gives "a" 0.75, 1.5 ends "a", and 2.25 restarts the round
  // with the 0.25 s left over, so the new "a" gets 0 and then 0.25.
  EXPECT_EQ(journal, (Journal{"a start", "a 0", "a 0.75", "a 1", "a stop", "a start", "a 0", "a 0.25"}));
  EXPECT_FALSE(repeat->isDone());
  // The clone deep-copies the inner action instead of sharing it.
  EXPECT_NE(repeat->clone()->getInnerAction(), repeat->getInnerAction());
}

TEST_F(ActionTest, DelayTimeClonesAndReversesToItsDuration) {
  DelayTime* delay = DelayTime::create(0.5f);
  EXPECT_FLOAT_EQ(delay->clone()->getDuration(), 0.5f);
  // Reversing a delay gives another delay of the same length.
  EXPECT_FLOAT_EQ(delay->reverse()->getDuration(), 0.5f);
}

}  // namespace
