// ActionTimeline: the per-update stepping arithmetic, keyframe entry and tweening, events, callbacks,
// loops, binding by action tag and copies.

#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "2d/CCNode.h"
#include "base/CCDirector.h"
#include "editor-support/cocostudio/CCComExtensionData.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using cocos2d::Node;
using cocos2d::Vec2;
using namespace cocostudio::timeline;

// Fixture whose root member holds the node that the latest running() call started an action on;
// the fixture keeps one reference to it, drops the previous root when rebinding, and drops the
// last one in TearDown.
class ActionTimelineTest : public enginesupport::HeadlessEngineTest {
 protected:
  // A node that layouts bind to timelines of `actionTag`.
  static Node* taggedNode(int actionTag, const std::string& name = {}) {
    Node* node = Node::create();
    node->setName(name);
    // The action tag lives on a ComExtensionData component, not on the node's own tag; timelines
    // are matched against this component's tag.
    auto* data = cocostudio::ComExtensionData::create();
    data->setActionTag(actionTag);
    node->addComponent(data);
    return node;
  }

  // Builds one timeline for `actionTag` with one keyframe per entry of `indexes`, added in the
  // list's order. makeFrame supplies the frame and its values, and the helper then sets the frame
  // index, so makeFrame need not set it.
  template <class F> static Timeline* timeline(int actionTag, std::initializer_list<int> indexes, F makeFrame) {
    Timeline* line = Timeline::create();
    line->setActionTag(actionTag);
    for (int index : indexes) {
      Frame* frame = makeFrame(index);
      frame->setFrameIndex(static_cast<unsigned int>(index));
      line->addFrame(frame);
    }
    return line;
  }

  // Keyframe i holds (10*i, 5*i), so a linear tween between any two keyframes puts frame f at
  // (10*f, 5*f); for example, positions(1, {0, 60}) shows (410, 205) at frame 41.
  static Timeline* positions(int actionTag, std::initializer_list<int> indexes, bool tween = true) {
    return timeline(actionTag, indexes, [tween](int index) {
      PositionFrame* frame = PositionFrame::create();
      frame->setPosition(Vec2(index * 10.0f, index * 5.0f));
      frame->setTween(tween);
      return frame;
    });
  }

  // Each event keyframe is named "e" followed by its index, for example "e7", so callbacks can
  // record which keyframe fired.
  static Timeline* events(int actionTag, std::initializer_list<int> indexes) {
    return timeline(actionTag, indexes, [](int index) {
      EventFrame* frame = EventFrame::create();
      frame->setEvent("e" + std::to_string(index));
      return frame;
    });
  }

  // A timeline of `duration` frames with a position timeline for tag 1, running on a tagged node.
  ActionTimeline* running(int duration, Timeline* line = nullptr) {
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(duration);
    // Without a timeline given, the clip is a position tween from (0,0) at frame 0 to
    // (10*duration, 5*duration).
    action->addTimeline(line ? line : positions(1, {0, duration}));
    // The old root is released before being replaced, and the new one is retained so it outlives
    // autorelease; only the newest root stays referenced.
    if (root) root->release();
    root = taggedNode(1);
    root->retain();
    // Binds the action's timelines to root by action tag; the jump test without this step shows
    // that no node then moves.
    action->startWithTarget(root);
    return action;
  }

  void TearDown() override {
    if (root) root->release();
    HeadlessEngineTest::TearDown();
  }

  // The frames shown after each of `updates` steps of `dt`.
  static std::vector<int> framesAfterSteps(ActionTimeline* action, float dt, int updates) {
    std::vector<int> frames;
    for (int i = 0; i < updates; ++i) {
      action->step(dt);
      frames.push_back(action->getCurrentFrame());
    }
    return frames;
  }

  Node* root = nullptr;
};

// How many frames each update advances, counted over 600 updates from frame 0.
TEST_F(ActionTimelineTest, FramesAdvancePerUpdateByTheEnginesArithmetic) {
  struct Case {
    const char* name;
    float dt;
    std::map<int, int> advances;  // frames advanced -> number of updates
  };
  // Each case maps a jump size in frames to how many of the 600 updates made that jump, so each
  // case's counts add up to 600; at 1/30 every update jumps two frames.
  const Case cases[] = {
      {"30 per second", 1.0f / 30, {{2, 600}}},
      {"slightly over 1/60", 0.016667f, {{1, 600}}},
      {"slightly under 1/60", 0.016666f, {{0, 1}, {1, 599}}},
      {"exactly the frame interval", 1.0f / 60, {{0, 214}, {1, 172}, {2, 214}}},
  };
  for (const Case& c : cases) {
    // A duration of 100000 keeps even 600 two-frame jumps (1200 frames) far from the end, so no
    // case wraps or stops.
    ActionTimeline* action = running(100000);
    action->gotoFrameAndPlay(0, false);
    std::map<int, int> advances;
    // Starts at 0 because gotoFrameAndPlay(0, false) places the clip on frame 0; each jump is the
    // difference from the frame shown before.
    int previous = 0;
    for (int frame : framesAfterSteps(action, c.dt, 600)) {
      ++advances[frame - previous];
      previous = frame;
    }
    EXPECT_EQ(advances, c.advances) << c.name;
  }
}

TEST_F(ActionTimelineTest, ALoopingClipRestartsAtItsStartAndAtThirtyPerSecondNeverLandsOnAnOddEnd) {
  ActionTimeline* action = running(60);
  int lastFrameCalls = 0;
  action->setLastFrameCallFunc([&] { ++lastFrameCalls; });

  // Two frames per step gives 2, 4, 6, 8; the step past 8 wraps to the start, 0, instead of
  // showing 9, so the last-frame listener never runs.
  action->gotoFrameAndPlay(0, 9, true);
  EXPECT_EQ(framesAfterSteps(action, 1.0f / 30, 10), (std::vector<int>{2, 4, 6, 8, 0, 2, 4, 6, 8, 0}));
  EXPECT_EQ(lastFrameCalls, 0);
  EXPECT_TRUE(action->isPlaying());

  // With one-frame steps, the 3..6 loop shows 6 twice in eight steps, and the listener count
  // reaches 2.
  action->gotoFrameAndPlay(3, 6, true);
  EXPECT_EQ(framesAfterSteps(action, 0.016667f, 8), (std::vector<int>{4, 5, 6, 3, 4, 5, 6, 3}));
  EXPECT_EQ(lastFrameCalls, 2);
}

TEST_F(ActionTimelineTest, AClipPlayedOnceEndsOnItsLastFrameAndCallsTheListenerOnce) {
  ActionTimeline* action = running(60);
  int lastFrameCalls = 0;
  action->setLastFrameCallFunc([&] { ++lastFrameCalls; });
  action->gotoFrameAndPlay(0, 9, false);

  // After 8, the next step would pass 9, so the clip stops on 9 and stays there; the listener runs
  // once, not once for each of the three steps that show 9.
  EXPECT_EQ(framesAfterSteps(action, 1.0f / 30, 7), (std::vector<int>{2, 4, 6, 8, 9, 9, 9}));
  EXPECT_EQ(lastFrameCalls, 1);
  EXPECT_FALSE(action->isPlaying());
  EXPECT_EQ(root->getPosition(), Vec2(90, 45));  // frame 9 of the 0..60 tween
}

TEST_F(ActionTimelineTest, KeyframesAreEnteredAndTweenedTowardTheNext) {
  Node* target = nullptr;
  ActionTimeline* action = running(60, positions(1, {10, 20, 40}));
  target = root;

  action->gotoFrameAndPause(0);  // before the first keyframe: it shows early
  EXPECT_EQ(target->getPosition(), Vec2(100, 50));
  // Halfway between keyframes 10 (100,50) and 20 (200,100).
  action->gotoFrameAndPause(15);
  EXPECT_EQ(target->getPosition(), Vec2(150, 75));
  action->gotoFrameAndPause(30);  // halfway from (200,100) to (400,200)
  EXPECT_EQ(target->getPosition(), Vec2(300, 150));
  action->gotoFrameAndPause(55);  // the last keyframe holds
  EXPECT_EQ(target->getPosition(), Vec2(400, 200));

  // Without tween the keyframe's own value stands until the next one.
  ActionTimeline* still = running(60, positions(1, {0, 10}, false));
  still->gotoFrameAndPause(5);
  EXPECT_EQ(root->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTimelineTest, EventFramesFireWhenPassedInsideThePlayedRange) {
  ActionTimeline* action = running(60, positions(1, {0, 60}));
  action->addTimeline(events(1, {3, 7, 30}));
  // Starts again so that the event timeline added after running() is bound to root too; the
  // callback checks that each frame's node is root.
  action->startWithTarget(root);
  std::vector<std::string> fired;
  action->setFrameEventCallFunc([&](Frame* frame) {
    // Joins the event name with the frame current when it fires; "e3@4" means keyframe 3 fired on
    // the step that reached frame 4.
    fired.push_back(static_cast<EventFrame*>(frame)->getEvent() + "@" + std::to_string(action->getCurrentFrame()));
    EXPECT_EQ(frame->getNode(), root);
  });

  // At 30 per second frames 3 and 7 are skipped over and still fire; 30 lies past the clip's end.
  action->gotoFrameAndPlay(0, 10, false);
  // Six steps show 2, 4, 6, 8, 10, 10, so keyframes 3 and 7 fire on frames 4 and 8.
  framesAfterSteps(action, 1.0f / 30, 6);
  EXPECT_EQ(fired, (std::vector<std::string>{"e3@4", "e7@8"}));

  // An event whose timeline has no node never fires.
  fired.clear();
  // No node carries action tag 2, so this timeline's keyframe 5 never fires and the record matches
  // the first run.
  action->addTimeline(events(2, {5}));
  action->gotoFrameAndPlay(0, 10, false);
  framesAfterSteps(action, 1.0f / 30, 6);
  EXPECT_EQ(fired, (std::vector<std::string>{"e3@4", "e7@8"}));
}

TEST_F(ActionTimelineTest, FrameEndCallbacksFireOnStepsThatLandOnTheirFrameNotOnJumps) {
  ActionTimeline* action = running(60);
  // The walk end callback fires when steps reach frame 6, including in the later 0..10 play that
  // never names walk.
  action->addAnimationInfo(AnimationInfo("walk", 2, 6));
  std::vector<std::string> calls;
  action->setAnimationEndCallFunc("walk", [&] { calls.push_back("walk end"); });
  action->addFrameEndCallFunc(4, "a", [&] { calls.push_back("a"); });
  action->addFrameEndCallFunc(4, "b", [&] { calls.push_back("b"); });
  // No animation info is named "run", so this callback never runs.
  action->setAnimationEndCallFunc("run", [&] { calls.push_back("never"); });

  // Jumping onto frame 6 fires nothing.
  action->gotoFrameAndPause(6);
  EXPECT_TRUE(calls.empty());

  action->play("walk", false);
  // One frame per step: 3, 4, 5, 6, then held at 6; frame 4 runs a and then b, and frame 6 runs
  // the walk end.
  framesAfterSteps(action, 0.016667f, 6);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "walk end"}));

  calls.clear();
  // Removes only the callback named a at frame 4; b at the same frame stays.
  action->removeFrameEndCallFunc(4, "a");
  action->gotoFrameAndPlay(0, 10, false);
  framesAfterSteps(action, 0.016667f, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "walk end"}));
}

TEST_F(ActionTimelineTest, PlaybackCallsSetTheirState) {
  ActionTimeline* action = running(60);
  action->addAnimationInfo(AnimationInfo("stand", 0, 40));
  action->addAnimationInfo(AnimationInfo("stand", 5, 6));  // the first one stays
  action->addAnimationInfo(AnimationInfo("walk", 41, 59));

  // walk starts on frame 41, where the default tween shows (410, 205).
  action->play("walk", true);
  EXPECT_EQ(action->getStartFrame(), 41);
  EXPECT_EQ(action->getEndFrame(), 59);
  EXPECT_EQ(action->getCurrentFrame(), 41);
  EXPECT_EQ(root->getPosition(), Vec2(410, 205));
  EXPECT_TRUE(action->isPlaying());
  EXPECT_EQ(action->getAnimationInfo("stand").endIndex, 40);

  action->play("fly", false);  // unknown: nothing changes
  EXPECT_EQ(action->getStartFrame(), 41);
  EXPECT_TRUE(action->isPlaying());

  // stop() pauses on the current frame and keeps the nodes bound.
  framesAfterSteps(action, 0.016667f, 3);
  action->stop();
  EXPECT_FALSE(action->isPlaying());
  // Three one-frame steps take the frame from 41 to 44.
  EXPECT_EQ(action->getCurrentFrame(), 44);
  framesAfterSteps(action, 0.016667f, 3);
  EXPECT_EQ(action->getCurrentFrame(), 44);
  // A play jump shows its start frame at once: frame 10 of the tween is (100, 50).
  action->gotoFrameAndPlay(10, 20, false);
  EXPECT_EQ(root->getPosition(), Vec2(100, 50));

  // setCurrentFrame moves within the range without showing the frame.
  action->setCurrentFrame(15);
  EXPECT_EQ(action->getCurrentFrame(), 15);
  EXPECT_EQ(root->getPosition(), Vec2(100, 50));
  // 30 lies outside 10..20, so the frame stays at 15.
  action->setCurrentFrame(30);
  EXPECT_EQ(action->getCurrentFrame(), 15);

  // gotoFrameAndPlay(start) plays to the duration and loops; gotoFrameAndPause keeps the end.
  action->gotoFrameAndPlay(5);
  EXPECT_EQ(action->getEndFrame(), 60);
  action->gotoFrameAndPause(7);
  EXPECT_EQ(action->getStartFrame(), 7);
  EXPECT_EQ(action->getEndFrame(), 60);
  EXPECT_FALSE(action->isPlaying());
}

TEST_F(ActionTimelineTest, JumpsBeforeTheTimelineHasANodeOnlySetState) {
  // Nothing starts this action and node is never run, so no timeline has a node; the jump only
  // records frame 10.
  ActionTimeline* action = ActionTimeline::create();
  action->setDuration(20);
  action->addTimeline(positions(1, {0, 20}));
  Node* node = taggedNode(1);
  action->gotoFrameAndPlay(10, 20, false);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  EXPECT_EQ(action->getCurrentFrame(), 10);
}

TEST_F(ActionTimelineTest, RunningBindsTimelinesByActionTagThroughTheWholeTree) {
  // tree (node tag 77, action tag 0) holds arm (5), with hand (6) under arm, and otherHand (6) as
  // a second child, so two nodes share action tag 6.
  Node* tree = taggedNode(0, "root");
  tree->setTag(77);
  Node* arm = taggedNode(5, "arm");
  Node* hand = taggedNode(6, "hand");
  Node* otherHand = taggedNode(6, "other hand");
  tree->addChild(arm);
  arm->addChild(hand);
  tree->addChild(otherHand);

  ActionTimeline* action = ActionTimeline::create();
  action->setDuration(10);
  action->addTimeline(positions(5, {0, 10}));
  action->addTimeline(positions(6, {0, 10}));
  action->addTimeline(positions(9, {0, 10}));  // no node carries tag 9
  tree->runAction(action);

  // runAction gave the action the node's tag, 77, which getActionByTag then finds.
  EXPECT_EQ(action->getTag(), 77);
  EXPECT_EQ(tree->getActionByTag(77), action);
  EXPECT_EQ(action->getTimelines().at(0)->getNode(), arm);
  EXPECT_EQ(action->getTimelines().at(1)->getNode(), otherHand);  // the last one visited
  EXPECT_EQ(action->getTimelines().at(2)->getNode(), nullptr);

  // Frame 4 of a 0..10 tween is (40, 20) on each bound node; hand is unbound and stays at (0, 0).
  action->gotoFrameAndPause(4);
  EXPECT_EQ(arm->getPosition(), Vec2(40, 20));
  EXPECT_EQ(otherHand->getPosition(), Vec2(40, 20));
  EXPECT_EQ(hand->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTimelineTest, ACopyHasItsOwnKeyframesOrderedByActionTag) {
  ActionTimeline* prototype = ActionTimeline::create();
  prototype->setDuration(30);
  prototype->setTimeSpeed(0.5f);
  prototype->addTimeline(positions(8, {0, 30}));
  prototype->addTimeline(positions(2, {0, 10}));
  prototype->addAnimationInfo(AnimationInfo("idle", 0, 30));
  prototype->setFrameEventCallFunc([](Frame*) {});

  // The copy keeps duration, speed and animation info, but orders its timelines by action tag (2
  // before 8, though 8 was added first), has new keyframe objects and a back-link to itself, and
  // is stopped at frame 0.
  ActionTimeline* copy = prototype->clone();
  EXPECT_EQ(copy->getDuration(), 30);
  EXPECT_EQ(copy->getTimeSpeed(), 0.5f);
  EXPECT_TRUE(copy->IsAnimationInfoExists("idle"));
  ASSERT_EQ(copy->getTimelines().size(), 2);
  EXPECT_EQ(copy->getTimelines().at(0)->getActionTag(), 2);
  EXPECT_EQ(copy->getTimelines().at(1)->getActionTag(), 8);
  // Compares the copy's tag-2 timeline (index 0) with the prototype's tag-2 timeline (index 1).
  EXPECT_NE(copy->getTimelines().at(0)->getFrames().at(0), prototype->getTimelines().at(1)->getFrames().at(0));
  EXPECT_EQ(copy->getTimelines().at(0)->getActionTimeline(), copy);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->getCurrentFrame(), 0);
}

TEST_F(ActionTimelineTest, TweenedColourAndOpacityStayInsideTheirRange) {
  Timeline* colours = timeline(1, {0, 10}, [](int index) {
    ColorFrame* frame = ColorFrame::create();
    frame->setColor(index == 0 ? cocos2d::Color3B(0, 128, 255) : cocos2d::Color3B(255, 128, 0));
    frame->setTweenType(cocos2d::tweenfunc::Back_EaseOut);  // overshoots past the next keyframe
    return frame;
  });
  ActionTimeline* action = running(10, colours);
  // At frame 7 the eased value has passed the second keyframe, yet red and blue come out exactly
  // at the second keyframe's 255 and 0.
  action->gotoFrameAndPause(7);
  const cocos2d::Color3B color = root->getColor();
  EXPECT_EQ(color.r, 255);
  EXPECT_EQ(color.g, 128);
  EXPECT_EQ(color.b, 0);

  Timeline* alphas = timeline(1, {0, 10}, [](int index) {
    AlphaFrame* frame = AlphaFrame::create();
    frame->setAlpha(index == 0 ? 0 : 200);
    return frame;
  });
  ActionTimeline* fade = running(10, alphas);
  // No tween type is set, so halfway from 0 to 200 gives 100 at frame 5.
  fade->gotoFrameAndPause(5);
  EXPECT_EQ(root->getOpacity(), 100);
}

// Keyframes out of order or with negative indexes (huge unsigned ones) are walked without leaving the
// keyframe list, whatever frame is asked for.
TEST_F(ActionTimelineTest, KeyframesOutOfOrderOrNegativeStayInsideTheirList) {
  // The orders are descending, duplicated, interleaved and negative; -1 and -5 become huge
  // unsigned indexes after the cast.
  const std::vector<std::vector<int>> orders = {
      {10, 0, 5}, {0, -1, 20}, {-5, -1}, {30, 20, 10, 0}, {5, 5, 5}, {0, 40, 10, 60, 20},
  };
  for (const std::vector<int>& order : orders) {
    Timeline* line = Timeline::create();
    line->setActionTag(1);
    for (int index : order) {
      EventFrame* frame = EventFrame::create();
      frame->setFrameIndex(static_cast<unsigned int>(index));
      line->addFrame(frame);
    }
    ActionTimeline* action = running(70, line);
    // An empty timeline is stepped as well.
    action->addTimeline(Timeline::create());  // no keyframes at all
    // Jumps to frames below, inside and at the end of 0..70, then steps at two speeds; the test
    // asserts nothing and passes if every call returns.
    for (int frame : {-3, 0, 3, 7, 15, 25, 45, 65, 70}) action->gotoFrameAndPlay(0, 70, frame, true);
    framesAfterSteps(action, 1.0f / 30, 80);
    framesAfterSteps(action, 0.016667f, 80);
  }
}

}  // namespace
