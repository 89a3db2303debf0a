// Timelines read from layout files: what the reader takes from each key table, the cache and its copies,
// nested layouts' timelines, refused files, and the editor's own files.

#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "2d/CCNode.h"
#include "FilesTempDir.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimelineCache.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "platform/CCFileUtils.h"
#include "support/csb/LayoutWriter.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using cocos2d::CSLoader;
using cocos2d::Node;
using cocos2d::Vec2;
using namespace cocostudio::timeline;
namespace fix = csbsupport;

// The editor's layout files lie under this root; each test that reads them is skipped when its
// file is absent.
const std::string kFixtures = TALA_SHARED_DIR "/fixtures/csb/";

class ActionTimelineFilesTest : public enginesupport::HeadlessEngineTest {
 protected:
  // A fresh FileUtils instance rooted at this test's own temporary folder, so neither resolved
  // paths nor search paths from an earlier test reach this one.
  void SetUp() override {
    HeadlessEngineTest::SetUp();
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
  }
  void TearDown() override {
    // Cocostudio's shared state is torn down before FileUtils is.
    cocostudio::destroyCocosStudio();
    cocos2d::FileUtils::destroyInstance();
    HeadlessEngineTest::TearDown();
  }

  void save(const std::string& name, const fix::Layout& layout) const {
    // Names may contain folders such as "CS/tex.csb", so those are created first; a failed ASSERT
    // here ends only this helper, not the calling test.
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    ASSERT_TRUE(fix::saveLayout(layout, dir.path() + name));
  }

  // A layout whose action holds `timelines`, lasting `duration` frames.
  static fix::Layout animated(std::vector<fix::Timeline> timelines, int duration = 60) {
    fix::Layout layout;
    // The timelines in these tests use 11 as their action tag, matching the second value given
    // here.
    layout.root->add(fix::node("Hero").tagged(1, 11));
    layout.action->duration = duration;
    layout.action->timelines = std::move(timelines);
    return layout;
  }

  // Each timeline becomes "actionTag:frameCount" in the order the action holds them, so a single
  // comparison checks both the order and which keys survived.
  static std::vector<std::string> properties(const ActionTimeline* action) {
    std::vector<std::string> names;
    for (Timeline* line : action->getTimelines()) {
      names.push_back(std::to_string(line->getActionTag()) + ":" + std::to_string(line->getFrames().size()));
    }
    return names;
  }

  files_test::TempDir dir;
};

TEST_F(ActionTimelineFilesTest, TheReaderTakesDurationSpeedAnimationsAndKeysOfEveryKind) {
  fix::Layout layout = animated({
      {"Position", 11, {{0, fix::PointKey{{1, 2}}, true, fix::Easing{-1, {{0, 0}, {0.25f, 0.1f}, {0.75f, 0.9f}, {1, 1}}}},
                        {30, fix::PointKey{{5, 6}}}}},
      {"Scale", 11, {{0, fix::ScaleKey{{2, 3}}, false}}},
      {"RotationSkew", 11, {{0, fix::ScaleKey{{15, 25}}}}},
      {"AnchorPoint", 11, {{0, fix::ScaleKey{{0.25f, 0.75f}}}}},
      {"CColor", 11, {{0, fix::ColorKey{{10, 20, 30, 40}}}}},
      {"Alpha", 11, {{0, fix::IntKey{128}, true, fix::Easing{4, {}}}}},
      {"ZOrder", 11, {{0, fix::IntKey{7}}}},
      {"VisibleForFrame", 11, {{0, fix::BoolKey{false}}}},
      {"FrameEvent", 11, {{5, fix::EventKey{"hit"}}}},
      {"BlendFunc", 11, {{0, fix::BlendKey{{770, 1}}}}},
  });
  layout.action->speed = 0.5f;
  layout.animations = {{"stand", 0, 40}, {"walk", 41, 81}, {"stand", 1, 2}};
  save("hero.csb", layout);

  // The timeline and the node tree are read separately from the same file; only runAction links
  // them.
  ActionTimeline* action = CSLoader::createTimeline("hero.csb");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->getDuration(), 60);
  EXPECT_EQ(action->getTimeSpeed(), 0.5f);
  EXPECT_EQ(action->getAnimationInfo("walk").startIndex, 41);
  EXPECT_EQ(action->getAnimationInfo("stand").endIndex, 40);  // the first of a name stays

  Node* root = CSLoader::createNode("hero.csb");
  ASSERT_NE(root, nullptr);
  Node* hero = root->getChildByName("Hero");
  std::vector<std::string> events;
  action->setFrameEventCallFunc([&](Frame* frame) { events.push_back(static_cast<EventFrame*>(frame)->getEvent()); });
  root->runAction(action);
  // Jumping to frame 0 applies each property's first key at once, so the single-key properties can
  // be read before any step.
  action->gotoFrameAndPlay(0, 60, 0, false);

  EXPECT_EQ(hero->getScaleX(), 2);
  EXPECT_EQ(hero->getScaleY(), 3);
  EXPECT_EQ(hero->getRotationSkewX(), 15);
  EXPECT_EQ(hero->getRotationSkewY(), 25);
  EXPECT_EQ(hero->getAnchorPoint(), Vec2(0.25f, 0.75f));
  EXPECT_EQ(hero->getColor(), cocos2d::Color3B(10, 20, 30));  // the stored alpha plays no part
  EXPECT_EQ(hero->getOpacity(), 128);
  EXPECT_EQ(hero->getLocalZOrder(), 7);
  EXPECT_FALSE(hero->isVisible());

  // The custom curve of the first position key: the y of its four points.
  action->gotoFrameAndPause(12);
  // Frame 12 of the 0..30 segment gives t = 0.4; the Bezier over the y values 0, 0.1, 0.9 and 1
  // gives 0.0432 + 0.2592 + 0.064 = 0.3664, so the hero stands at about (2.4656, 3.4656).
  const float t = 12.0f / 30;
  const float tt = 1 - t;
  const float eased = 0 * tt * tt * tt + 3 * 0.1f * t * tt * tt + 3 * 0.9f * t * t * tt + 1 * t * t * t;
  EXPECT_EQ(hero->getPosition(), Vec2(1 + 4 * eased, 2 + 4 * eased));

  action->gotoFrameAndPlay(0, 60, 0, false);
  // At speed 0.5 each 1/30 s step moves one frame (the editor player test below moves two per step
  // at full speed), so five steps reach frame 5 and its event fires exactly once.
  for (int i = 0; i < 5; ++i) action->step(1.0f / 30);
  EXPECT_EQ(events, std::vector<std::string>{"hit"});
}

TEST_F(ActionTimelineFilesTest, TimelinesGoInByActionTagThenPropertyAndUnknownOrEmptyKeysAreLeftOut) {
  save("order.csb", animated({
                        {"Scale", 9, {{0, fix::ScaleKey{}}}},
                        {"Position", 9, {{0, fix::PointKey{}}, {4, fix::ScaleKey{}}, {8, fix::PointKey{}}}},
                        {"Sparkle", 3, {{0, fix::PointKey{}}}},
                        {"", 1, {{0, fix::PointKey{}}}},
                        {"Alpha", -2, {{0, fix::IntKey{}}}},
                    }));
  // The order of the file is scrambled; the reader sorts by action tag ascending, so tag -2 comes
  // first and tag 9 last.
  ActionTimeline* action = CSLoader::createTimeline("order.csb");
  ASSERT_NE(action, nullptr);
  // Position and Scale of tag 9 in property order; the Position key stored in the scale slot is skipped;
  // an unknown property keeps its timeline without keys; an empty property makes none.
  EXPECT_EQ(properties(action), (std::vector<std::string>{"-2:1", "3:0", "9:2", "9:1"}));
}

TEST_F(ActionTimelineFilesTest, TheCacheParsesAFileOnceAndHandsOutCopies) {
  save("a.csb", animated({{"Position", 11, {{0, fix::PointKey{{0, 0}}}, {10, fix::PointKey{{10, 0}}}}}}));
  ActionTimeline* first = CSLoader::createTimeline("a.csb");
  ASSERT_NE(first, nullptr);
  // The animation info goes onto this copy only; the next read shows that the cached prototype
  // lacks it.
  first->addAnimationInfo(AnimationInfo("local", 0, 5));

  // The prototype stays as read, even once the file changes on disk; another spelling is another entry.
  save("a.csb", animated({}, 99));
  // This read is served from the cache, so it still has the old duration of 60, not the 99 now on
  // disk.
  ActionTimeline* second = CSLoader::createTimeline("a.csb");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->getDuration(), 60);
  EXPECT_FALSE(second->IsAnimationInfoExists("local"));
  // Each copy gets its own timeline objects.
  EXPECT_NE(first->getTimelines().at(0), second->getTimelines().at(0));
  // "./a.csb" is a different cache key, so this read parses the changed file.
  EXPECT_EQ(CSLoader::createTimeline("./a.csb")->getDuration(), 99);

  // Dropping the entry makes the next read of "a.csb" parse the file again.
  ActionTimelineCache::getInstance()->removeAction("a.csb");
  EXPECT_EQ(CSLoader::createTimeline("a.csb")->getDuration(), 99);
}

TEST_F(ActionTimelineFilesTest, MissingForeignAndDamagedFilesGiveNullAndALayoutWithoutAnimationAnEmptyTimeline) {
  EXPECT_EQ(CSLoader::createTimeline("missing.csb"), nullptr);
  dir.write("notes.json", "{}");
  EXPECT_EQ(CSLoader::createTimeline("notes.json"), nullptr);

  const std::vector<std::uint8_t> bytes = fix::writeLayout(animated({{"Position", 11, {{0, fix::PointKey{}}}}}));
  // The file is cut to 0 bytes, 3 bytes, half its length and one byte short; the purge keeps the
  // cache from answering with the previous cut.
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
    dir.write("cut.csb", std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
    ActionTimelineCache::getInstance()->purge();
    EXPECT_EQ(CSLoader::createTimeline("cut.csb"), nullptr) << size;
  }

  fix::Layout still;
  // Without an action the file still yields a timeline, with duration 0 and no timelines, rather
  // than null.
  still.action.reset();
  save("still.csb", still);
  ActionTimeline* action = CSLoader::createTimeline("still.csb");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->getDuration(), 0);
  EXPECT_TRUE(action->getTimelines().empty());
}

TEST_F(ActionTimelineFilesTest, TextureKeysResolveFilesToFullPathsAndAtlasFramesByTheirAtlas) {
  dir.write("img/a.png", "not read here");
  dir.write("CS/atlas.plist", "<plist/>");
  dir.write("CS/img/b.png", "not read here");
  fix::Layout layout = animated({{"FileData",
                                  11,
                                  {{0, fix::TextureKey{{"img/a.png"}}},
                                   {1, fix::TextureKey{{"img/missing.png"}}},
                                   {2, fix::TextureKey{{"frame_b", "atlas.plist", 1}}},
                                   {3, fix::TextureKey{{"frame_c", "none.plist", 1}}}}}});
  save("tex.csb", layout);
  save("CS/tex.csb", layout);

  const auto names = [](ActionTimeline* action) {
    std::vector<std::string> result;
    for (Frame* frame : action->getTimelines().at(0)->getFrames()) {
      result.push_back(static_cast<TextureFrame*>(frame)->getTextureName());
    }
    return result;
  };
  ActionTimeline* plain = CSLoader::createTimeline("tex.csb");
  ASSERT_NE(plain, nullptr);
  // Only the image that exists resolves, to its full path; the missing image and both atlas frames
  // give empty names when no base directory is set.
  EXPECT_EQ(names(plain), (std::vector<std::string>{dir.path() + "img/a.png", "", "", ""}));

  // With a base directory the image path and the atlas are looked up below it; the frame name is kept.
  ActionTimeline* based = CSLoader::createTimelineWithDirectory("CS", "tex.csb");
  ASSERT_NE(based, nullptr);
  // Under the base directory "CS", img/a.png is not there yet, so it is empty; CS/atlas.plist
  // exists, so "frame_b" is kept; none.plist does not, so that frame is empty.
  EXPECT_EQ(names(based), (std::vector<std::string>{"", "", "frame_b", ""}));
  // The base directory does not outlast the call: a later lookup returns the name unchanged.
  EXPECT_EQ(CSLoader::getInstance()->getPathWithBaseDirectory("x"), "x");
  dir.write("CS/img/a.png", "not read here");
  // The purge is needed because the previous result is cached; once CS/img/a.png exists, the first
  // key resolves to it.
  ActionTimelineCache::getInstance()->purge();
  EXPECT_EQ(names(CSLoader::createTimelineWithDirectory("CS", "tex.csb")).at(0), dir.path() + "CS/img/a.png");
}

TEST_F(ActionTimelineFilesTest, ANestedLayoutRunsItsOwnTimelineAtItsInnerSpeedSteeredByTheOuterOne) {
  fix::Layout inner = animated({{"Position", 11, {{0, fix::PointKey{{0, 0}}}, {20, fix::PointKey{{20, 0}}}}}}, 20);
  inner.animations = {{"swing", 10, 20}};
  save("inner.csb", inner);

  fix::Layout outer;
  // The nested node carries an inner speed of 0.5; 4 is the tag its inner action is found by, and
  // 22 is the action tag the outer keys address.
  fix::Node nested = fix::projectNode("Nested", "inner.csb", 0.5f).tagged(4, 22);
  outer.root->add(nested);
  outer.action->duration = 15;
  // Keys at frames 0, 5, 10 and 12 of a 15-frame outer timeline; each is checked below by jumping
  // the outer timeline to it.
  outer.action->timelines = {{"ActionValue", 22, {{0, fix::InnerActionKey{2, "-- ALL --", 6}},
                                                   {5, fix::InnerActionKey{0, "swing", 0}},
                                                   {10, fix::InnerActionKey{1, "-- ALL --", 0}},
                                                   {12, fix::InnerActionKey{1, "nothing", 0}}}}};
  save("outer.csb", outer);

  Node* root = CSLoader::createNode("outer.csb");
  ASSERT_NE(root, nullptr);
  Node* nestedRoot = root->getChildByName("Nested");
  auto* innerAction = dynamic_cast<ActionTimeline*>(nestedRoot->getActionByTag(4));
  ASSERT_NE(innerAction, nullptr);
  EXPECT_EQ(innerAction->getTimeSpeed(), 0.5f);
  // Before the outer timeline drives it, the inner action is attached but idle at frame 0.
  EXPECT_FALSE(innerAction->isPlaying());
  EXPECT_EQ(innerAction->getCurrentFrame(), 0);

  ActionTimeline* outerAction = CSLoader::createTimeline("outer.csb");
  root->runAction(outerAction);
  outerAction->gotoFrameAndPause(0);  // single frame 6
  EXPECT_EQ(innerAction->getCurrentFrame(), 6);
  EXPECT_FALSE(innerAction->isPlaying());

  outerAction->gotoFrameAndPause(5);  // "swing" 10..20, cut to the 10 frames the outer timeline has left
  EXPECT_EQ(innerAction->getStartFrame(), 10);
  EXPECT_EQ(innerAction->getEndFrame(), 20);
  EXPECT_TRUE(innerAction->isPlaying());

  // From frame 10, 15 - 10 = 5 outer frames remain, so the inner range 0..20 ends at 5.
  outerAction->gotoFrameAndPause(10);  // all 20 frames, cut to 5 and played once
  EXPECT_EQ(innerAction->getStartFrame(), 0);
  EXPECT_EQ(innerAction->getEndFrame(), 5);

  outerAction->gotoFrameAndPause(12);  // an unknown clip plays 0..0
  EXPECT_EQ(innerAction->getEndFrame(), 0);
}

// A stored easing number is any int; those the curves do not know ease linearly.
TEST_F(ActionTimelineFilesTest, EasingNumbersTheCurvesDoNotKnowEaseLinearly) {
  // Values outside the known curves, the int extremes among them.
  for (int type : {31, 1000000, -2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    const std::string name = "ease" + std::to_string(type) + ".csb";
    save(name, animated({{"Position", 11, {{0, fix::PointKey{{0, 0}}, true, fix::Easing{type, {}}},
                                           {20, fix::PointKey{{20, 0}}}}}}));
    ActionTimeline* action = CSLoader::createTimeline(name);
    ASSERT_NE(action, nullptr) << type;
    auto* first = static_cast<Frame*>(action->getTimelines().at(0)->getFrames().at(0));
    EXPECT_EQ(first->getTweenType(), cocos2d::tweenfunc::Linear) << type;
    Node* root = CSLoader::createNode(name);
    root->runAction(action);
    // With linear easing, frame 5 of the 0..20 span moving x from 0 to 20 puts the hero at x = 5.
    action->gotoFrameAndPause(5);
    EXPECT_EQ(root->getChildByName("Hero")->getPositionX(), 5) << type;
  }
}

// A damaged speed: one that is not finite is ignored (the node action's and a nested layout's inner
// speed), and a finite one of any size still steps to a defined frame.
TEST_F(ActionTimelineFilesTest, ADamagedSpeedIsIgnoredOrStepsToADefinedFrame) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float speed : {nan, inf, -inf}) {
    fix::Layout layout = animated({{"Position", 11, {{0, fix::PointKey{{0, 0}}}, {20, fix::PointKey{{20, 0}}}}}});
    layout.action->speed = speed;
    // The nested node's inner speed is damaged as well.
    layout.root->add(fix::projectNode("Nested", "damaged.csb", speed).tagged(4, 22));
    save("damaged.csb", layout);
    ActionTimelineCache::getInstance()->purge();
    ActionTimeline* action = CSLoader::createTimeline("damaged.csb");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getTimeSpeed(), 1.0f) << speed;
    // setTimeSpeed ignores a value that is not finite and keeps the 0.25 already set.
    ActionTimeline* own = ActionTimeline::create();
    own->setTimeSpeed(0.25f);
    own->setTimeSpeed(speed);
    EXPECT_EQ(own->getTimeSpeed(), 0.25f) << speed;
  }

  for (float speed : {-4.29e9f, 4.29e9f, 3e38f}) {
    fix::Layout layout = animated({{"Position", 11, {{0, fix::PointKey{{0, 0}}}, {20, fix::PointKey{{20, 0}}}}}});
    layout.action->speed = speed;
    save("fast.csb", layout);
    ActionTimelineCache::getInstance()->purge();
    ActionTimeline* action = CSLoader::createTimeline("fast.csb");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getTimeSpeed(), speed);
    Node* root = CSLoader::createNode("fast.csb");
    root->runAction(action);
    action->gotoFrameAndPlay(0, false);
    // At 4.29e9 times 1000 s the time covers about 4.29e12 s, far beyond int frame numbers; the
    // frame must still come out as either INT_MIN or the end frame.
    for (float dt : {1 / 30.0f, 1000.0f}) action->step(dt);
    const int frame = action->getCurrentFrame();
    EXPECT_TRUE(frame == std::numeric_limits<int>::min() || frame == action->getEndFrame()) << speed << " " << frame;
  }
}

// Skips the current test when the named fixture is missing under kFixtures.
#define SKIP_WITHOUT(name) \
  if (!std::filesystem::exists(kFixtures + (name))) GTEST_SKIP() << "no " << (name)

TEST_F(ActionTimelineFilesTest, TheEditorsTimelinesPlay) {
  SKIP_WITHOUT("cpp-tests/ActionTimeline/DemoPlayer.csb");
  // Root and search path let the editor's files and the resources they name be found by relative
  // names.
  cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(kFixtures + "cpp-tests/");
  cocos2d::FileUtils::getInstance()->addSearchPath(kFixtures + "cpp-tests/ActionTimeline");

  // The skeleton variant names its clips; the bones it animates are not built here, so its timelines
  // play without nodes.
  ActionTimeline* skeleton = CSLoader::createTimeline("ActionTimeline/DemoPlayer_skeleton.csb");
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->getAnimationInfo("stand").endIndex, 40);
  const AnimationInfo walk = skeleton->getAnimationInfo("walk");
  EXPECT_EQ(walk.startIndex, 41);
  EXPECT_EQ(walk.endIndex, 81);

  // The sprite player walks through the same frames, two per update at 30 updates a second.
  Node* player = CSLoader::createNode("ActionTimeline/DemoPlayer.csb");
  ActionTimeline* action = CSLoader::createTimeline("ActionTimeline/DemoPlayer.csb");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->getDuration(), 81);
  player->runAction(action);
  // The sprite action plays "walk" using the clip range read from the skeleton file, 41..81.
  action->addAnimationInfo(walk);
  action->play("walk", true);
  // Where every animated node stands.
  const auto pose = [action] {
    // Only timelines bound to a node contribute; a node with several timelines appears once for
    // each, which still gives a comparable list.
    std::vector<float> values;
    for (Timeline* line : action->getTimelines()) {
      if (Node* node = line->getNode()) {
        values.insert(values.end(), {node->getPositionX(), node->getPositionY(), node->getRotationSkewX(),
                                     node->getScaleX(), static_cast<float>(node->isVisible())});
      }
    }
    return values;
  };
  const std::vector<float> walkStart = pose();
  std::vector<int> frames;
  std::vector<std::vector<float>> poses;
  // Each step moves two frames from 41: index 0 gives 43, index 18 gives 79, and index 19 reaches
  // 81; because the clip loops, index 20 wraps to 41, matching the starting pose.
  for (int i = 0; i < 22; ++i) {
    action->step(1.0f / 30);
    frames.push_back(action->getCurrentFrame());
    poses.push_back(pose());
  }
  EXPECT_EQ(frames.front(), 43);
  EXPECT_EQ(frames.at(18), 79);
  EXPECT_EQ(frames.at(19), 81);  // 41 + 40: an even span lands on its end
  EXPECT_EQ(frames.at(20), 41);  // then starts again
  EXPECT_NE(poses.at(9), walkStart);
  EXPECT_EQ(poses.at(20), walkStart);
  EXPECT_TRUE(action->isPlaying());

  // Every timeline file of the editor reads; the two foreign files are refused.
  for (const char* name : {"ActionTimelineEase.csb", "Animation.csb", "TestAnimation.csb", "ani1.csb", "ani2.csb",
                           "TestNullProjectNode.csb", "DemoPlayer_skeleton.csb", "skeletonBlendFuncFrame.csb"}) {
    // Each of these editor files reads into a timeline.
    EXPECT_NE(CSLoader::createTimeline(std::string("ActionTimeline/") + name), nullptr) << name;
  }
  EXPECT_EQ(CSLoader::createTimeline("ActionTimeline/boy_1.csb"), nullptr);
  EXPECT_EQ(CSLoader::createTimeline("ccs-res/cocosui/100/100.csb"), nullptr);
}

TEST_F(ActionTimelineFilesTest, TheEditorsCustomEasingMovesAlongItsCurve) {
  SKIP_WITHOUT("cpp-tests/ActionTimeline/ActionTimelineEase.csb");
  cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(kFixtures + "cpp-tests/");
  ActionTimeline* action = CSLoader::createTimeline("ActionTimeline/ActionTimelineEase.csb");
  ASSERT_NE(action, nullptr);
  Timeline* position = nullptr;
  for (Timeline* line : action->getTimelines()) {
    // Picks the timeline whose first frame is a position frame; if several match, the last one
    // wins.
    if (dynamic_cast<PositionFrame*>(line->getFrames().at(0))) position = line;
  }
  ASSERT_NE(position, nullptr);
  auto* first = static_cast<PositionFrame*>(position->getFrames().at(0));
  EXPECT_EQ(first->getTweenType(), cocos2d::tweenfunc::CUSTOM_EASING);
  ASSERT_EQ(first->getEasingParams().size(), 8u);
  // The eight parameters are four x, y pairs, so odd indices are the control points' y values, the
  // only ones the check below uses.
  EXPECT_FLOAT_EQ(first->getEasingParams()[3], 0.0979f);
  auto* second = static_cast<PositionFrame*>(position->getFrames().at(1));
  EXPECT_EQ(second->getFrameIndex(), 31u);
  EXPECT_EQ(second->getTweenType(), cocos2d::tweenfunc::Elastic_EaseIn);

  Node* node = CSLoader::createNode("ActionTimeline/ActionTimelineEase.csb");
  ASSERT_NE(node, nullptr);
  node->runAction(action);
  action->gotoFrameAndPause(10);
  Node* moved = position->getNode();
  ASSERT_NE(moved, nullptr);
  const std::vector<float>& p = first->getEasingParams();
  // Frame 10 of the span between keys 0 and 31 gives t = 10/31, about 0.32.
  const float t = 10.0f / 31;
  const float tt = 1 - t;
  const float eased = p[1] * tt * tt * tt + 3 * p[3] * t * tt * tt + 3 * p[5] * t * t * tt + p[7] * t * t * t;
  const Vec2 from = first->getPosition();
  const Vec2 to = second->getPosition();
  // The node's position lies between the two keys' positions, in the share given by the eased
  // curve value.
  EXPECT_EQ(moved->getPosition(), Vec2(from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased));
}

}  // namespace
