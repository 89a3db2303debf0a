// The node wrapper's animations: frames counted from the animation's start, holding, looping and its
// end, and the counted pause of the timeline, the controllers and the blinking sprites.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "2d/CCActionInterval.h"
#include "2d/CCNode.h"
#include "c2dw/CSNode.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "services/LayoutFixture.h"

namespace {

using c2dw::CSNode;
using servicetest::fix::Animation;

// The fixture loads "Anim.csb" into node and adds its root to the scene so runFrames advances its
// actions; "Ctrl.csb" is saved for controllers attached in the tests.
class CSNodeAnimTest : public servicetest::LayoutTest {
protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Animations are given as name, first and last timeline frame: "Anim" spans 100 to 160, so
    // frames reported relative to it run 0 to 60.
    save("CS/Test/Anim.csb", servicetest::animatedLayout({{"Wait", 0, 2}, {"Anim", 100, 160}, {"Loop", 20, 30}}));
    save("CS/Test/Ctrl.csb", servicetest::animatedLayout({{"Spin", 0, 40}}, 40));
    node.init("CS/Test", "Anim.csb");
    ASSERT_NE(node.root(), nullptr);
    scene->addChild(node.root());
  }

  int timelineFrame() const { return node.getTimeline()->getCurrentFrame(); }
  // Runs frames until the wrapper's animation ends (at most `limit`); the frames run.
  int runUntilEnd(const CSNode& wrapper, int limit = 60) {
    int n = 0;
    while (wrapper.isAnimating() && n < limit) {
      runFrames(1);
      ++n;
    }
    return n;
  }

  // A long delay beside the node's other actions: it advances only while the node's actions run.
  static cocos2d::ActionInterval* probeOn(cocos2d::Node* target) {
    // The delay outlasts any test, so the probe never finishes and its elapsed time only shows
    // whether the target's actions are being run.
    auto* probe = cocos2d::DelayTime::create(1000);
    target->runAction(probe);
    return probe;
  }
  // Whether the probe advances over one frame.
  bool advances(const cocos2d::ActionInterval* probe) {
    const float before = probe->getElapsed();
    runFrames(1);
    return probe->getElapsed() > before;
  }

  CSNode node;
};

TEST_F(CSNodeAnimTest, FramesCountFromTheAnimationsFirstFrame) {
  node.playAnim("Anim", 5, false);
  // The timeline holds the absolute frame 100 + 5, while the wrapper reports frames from the
  // animation's first frame and its end as 160 - 100.
  EXPECT_EQ(timelineFrame(), 105);
  EXPECT_EQ(node.animCurrentFrame(), 5);
  EXPECT_EQ(node.animEndFrame(), 60);
  EXPECT_TRUE(node.isAnimating());
  // About two timeline frames per update at 30 updates a second: 105 -> 160 takes some 28 updates.
  const int frames = runUntilEnd(node);
  EXPECT_NEAR(frames, 28, 1);
  EXPECT_EQ(node.animCurrentFrame(), 60);
  EXPECT_TRUE(node.isAnimEnd());

  // The overload without a start frame begins at the animation's first frame.
  node.playAnim("Anim", false);
  EXPECT_EQ(node.animCurrentFrame(), 0);
  EXPECT_EQ(timelineFrame(), 100);
}

TEST_F(CSNodeAnimTest, AStretchLoopsBetweenItsFrames) {
  // The stretch is relative to "Anim": frames 10 to 20, looped, so every frame seen stays in that
  // range and wraps back to 10.
  node.playAnim("Anim", 10, 20, true);
  EXPECT_EQ(node.animCurrentFrame(), 10);
  EXPECT_EQ(node.animEndFrame(), 20);
  std::vector<int> seen;
  for (int i = 0; i < 30; ++i) {
    runFrames(1);
    seen.push_back(node.animCurrentFrame());
    ASSERT_GE(seen.back(), 10);
    ASSERT_LE(seen.back(), 20);
  }
  EXPECT_TRUE(node.isAnimating());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 10), seen.end()) << "wrapped to the first frame";
}

TEST_F(CSNodeAnimTest, PlayAndPauseHoldsTheFrameThroughAPause) {
  node.playAndPauseAnim("Anim", 7);
  EXPECT_EQ(timelineFrame(), 107);
  // The sprite's X position follows the timeline frame in this layout, so 107 shows the frame was
  // applied, not only set.
  EXPECT_FLOAT_EQ(node.root()->getChildByName("Spr")->getPositionX(), 107);
  EXPECT_FALSE(node.isAnimating());
  EXPECT_TRUE(node.isAnimEnd()) << "a paused timeline counts as ended";
  node.setPause(true);
  // A pause and resume does not release the held frame: three frames later the timeline still
  // stands at 107.
  node.setPause(false);
  runFrames(3);
  EXPECT_FALSE(node.isAnimating());
  EXPECT_EQ(timelineFrame(), 107);
}

TEST_F(CSNodeAnimTest, TryPlayAndPausePlaysToTheEndWithoutHolding) {
  // Unlike playAndPauseAnim, the try form keeps playing from frame 50 to the end.
  node.tryPlayAndPauseAnim("Anim", 50);
  EXPECT_EQ(node.animCurrentFrame(), 50);
  EXPECT_TRUE(node.isAnimating());
  node.setPause(true);
  node.setPause(false);
  EXPECT_TRUE(node.isAnimating()) << "not held: the pause ends";
  runUntilEnd(node);
  EXPECT_EQ(node.animCurrentFrame(), 60);
  EXPECT_TRUE(node.isAnimEnd());
}

TEST_F(CSNodeAnimTest, StopLoopPlaysTheRunningPassToItsEnd) {
  node.playAnim("Loop", true);
  // Past the first wrap, into the middle of the second pass.
  runFrames(8);
  // "Loop" spans 20 to 30, so eight frames pass its 10-frame length and land inside the second
  // pass.
  const int middle = node.animCurrentFrame();
  ASSERT_GT(middle, 0);
  ASSERT_LT(middle, 10);
  node.stopLoopAnim();
  // Stopping the loop leaves the current pass running from where it stands, so at most the six
  // remaining frames run.
  EXPECT_EQ(node.animCurrentFrame(), middle);
  EXPECT_LE(runUntilEnd(node), 6);
  EXPECT_EQ(node.animCurrentFrame(), 10);
  EXPECT_TRUE(node.isAnimEnd());
  runFrames(3);
  EXPECT_EQ(node.animCurrentFrame(), 10) << "no further pass";

  // On the end frame itself it stops at once.
  node.playAnim("Loop", 0, 10, true);
  // Frame 30 is the last timeline frame of "Loop", its relative frame 10.
  node.getTimeline()->setCurrentFrame(30);
  node.stopLoopAnim();
  EXPECT_TRUE(node.isAnimEnd());
  EXPECT_EQ(node.animCurrentFrame(), 10);
}

TEST_F(CSNodeAnimTest, StopAnimPausesOnTheCurrentFrame) {
  node.playAnim("Anim", false);
  runFrames(3);
  const int frame = node.animCurrentFrame();
  node.stopAnim();
  runFrames(3);
  EXPECT_EQ(node.animCurrentFrame(), frame);
  EXPECT_TRUE(node.isAnimEnd());
}

TEST_F(CSNodeAnimTest, UnknownNames) {
  node.playAnim("Loop", true);
  runFrames(2);
  const int before = node.animCurrentFrame();
  ASSERT_GT(before, 0);
  // The try forms do nothing at all.
  node.tryPlayAnim("Nope", false);
  node.tryPlayAnim("Nope", 1, false);
  node.tryPlayAnim("Nope", 1, 2, false);
  node.tryPlayAndPauseAnim("Nope", 1);
  EXPECT_EQ(node.animCurrentFrame(), before);
  EXPECT_TRUE(node.isAnimating());
  EXPECT_FALSE(node.isExistAnim("Nope"));
  EXPECT_TRUE(node.isExistAnim("Loop"));

  // The plain form stops the looping animation and counts from where it stands.
  node.playAnim("Nope", false);
  EXPECT_FALSE(node.isAnimating());
  EXPECT_EQ(node.animCurrentFrame(), 0);
  // The end stays at the timeline end of "Loop", 30, while the start becomes the frame it stood
  // at, 20 + before; with before 3 the end frame is 7.
  EXPECT_EQ(node.animEndFrame(), 30 - (20 + before));
}

TEST_F(CSNodeAnimTest, SpeedScalesTheTimeline) {
  CSNode fast;
  fast.init("CS/Test", "Anim.csb");
  scene->addChild(fast.root());
  node.playAnim("Anim", false);
  fast.playAnim("Anim", false);
  node.setAnimSpeed(0.5f);
  runFrames(10);
  // At speed 0.5 the node covers about half the frames of the copy running at normal speed over
  // the same ten frames.
  EXPECT_NEAR(node.animCurrentFrame(), fast.animCurrentFrame() / 2.0, 1.0);
  EXPECT_GE(fast.animCurrentFrame(), 18);
}

// setPause sequences: "+" pauses, "-" resumes; after each step, whether the timeline is paused.
struct PauseCase {
  const char* name;
  // Whether the timeline is first held with playAndPauseAnim instead of a looping play.
  bool held;
  std::vector<bool> calls;
  // Expected paused state of the timeline, the controller and the probe after each call.
  std::vector<bool> pausedAfter;
  // Expected isPause() after each call; it differs from the paused state only where the timeline
  // is held.
  std::vector<bool> isPauseAfter;
};

TEST_F(CSNodeAnimTest, ThePauseIsCounted) {
  // Pauses nest: two pauses need two resumes; a resume with none outstanding is not stored, so one
  // later pause pauses; a held timeline stays paused after the resume though isPause turns false.
  const PauseCase cases[] = {
      {"true twice then false twice", false, {true, true, false, false}, {true, true, true, false}, {true, true, true, false}},
      {"false first", false, {false, true, true}, {false, false, true}, {false, false, true}},
      {"held then false", true, {true, false}, {true, true}, {true, false}},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own node, so no pause count carries over, and its root leaves the scene at
    // the end so it stops receiving frames.
    CSNode fresh;
    fresh.init("CS/Test", "Anim.csb");
    scene->addChild(fresh.root());
    CSNode* ctrl = fresh.addNodeCtrl("Spr", "CS/Test/Ctrl.csb");
    ASSERT_NE(ctrl, nullptr);
    ctrl->playAnim("Spin", true);
    if (c.held) {
      fresh.playAndPauseAnim("Anim", 3);
    } else {
      fresh.playAnim("Anim", true);
    }
    fresh.startBlink(0.5f, 1.0f, 0.0f);
    // The probe on a nested node tells whether actions below the root are paused with it.
    cocos2d::ActionInterval* probe = probeOn(fresh.findNode("//Deep"));
    runFrames(1);
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE(i);
      fresh.setPause(c.calls[i]);
      EXPECT_EQ(fresh.isAnimating(), !c.pausedAfter[i]);
      EXPECT_EQ(fresh.isPause(), c.isPauseAfter[i]);
      EXPECT_EQ(ctrl->isAnimating(), !c.pausedAfter[i]) << "the controller follows";
      EXPECT_EQ(advances(probe), !c.pausedAfter[i]) << "the blinking sprite follows";
    }
    fresh.root()->removeFromParent();
  }
}

TEST_F(CSNodeAnimTest, ControllersRunTheirOwnTimelineOnTheNamedNode) {
  CSNode* ctrl = node.addNodeCtrl("Spr", "CS/Test/Ctrl.csb");
  ASSERT_NE(ctrl, nullptr);
  // The controller adopts the node named "Spr" as its root rather than making a new one.
  EXPECT_EQ(ctrl->root(), node.findNode("Spr"));
  EXPECT_TRUE(ctrl->isController());
  EXPECT_EQ(node.nodeCtrl(0), ctrl);
  EXPECT_EQ(node.nodeCtrl(1), nullptr);
  // Out-of-range indices, past the one controller or negative, give null.
  EXPECT_EQ(node.nodeCtrl(21), nullptr);
  EXPECT_EQ(node.nodeCtrl(22), nullptr);
  EXPECT_EQ(node.nodeCtrl(-1), nullptr);
  // Its timeline binds by action tag below the adopted node: "Inner" carries tag 2, so nothing of tag 1
  // moves under it, but the timeline runs.
  ctrl->playAnim("Spin", 10, false);
  EXPECT_EQ(ctrl->animCurrentFrame(), 10);
  // From frame 10 to 40 at about two timeline frames per frame takes some 16 frames.
  EXPECT_NEAR(runUntilEnd(*ctrl), 16, 1);
  EXPECT_TRUE(ctrl->isAnimEnd());
  EXPECT_EQ(ctrl->animCurrentFrame(), 40);
  EXPECT_EQ(ctrl->animEndFrame(), 40);
}

TEST_F(CSNodeAnimTest, ControllersStopAtTwentyTwoAndMissingNamesCreateNone) {
  // A name not found under the root creates no controller and is not counted.
  EXPECT_EQ(node.addNodeCtrl("Nobody", "CS/Test/Ctrl.csb"), nullptr);
  EXPECT_EQ(node.nodeCtrlCount(), 0);
  for (int i = 0; i < CSNode::kControllerCapacity; ++i) ASSERT_NE(node.addNodeCtrl("Spr", "CS/Test/Ctrl.csb"), nullptr);
  // Once the capacity is filled, further controllers are refused and the count stays at the
  // capacity.
  EXPECT_EQ(node.addNodeCtrl("Spr", "CS/Test/Ctrl.csb"), nullptr);
  EXPECT_EQ(node.nodeCtrlCount(), CSNode::kControllerCapacity);
  EXPECT_NE(node.nodeCtrl(21), nullptr);
}

}  // namespace
