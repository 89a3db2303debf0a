// Layout files written by the Cocos Studio editor: they open, read as the editor laid them out, and
// foreign or damaged files are refused without reading outside the buffer.

#include "editor-support/cocostudio/CsbFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using cocostudio::CsbFile;
namespace csb = cocostudio::csb;

// TALA_SHARED_DIR is joined to the literal by adjacent-literal concatenation, so it must expand to
// a string literal. Every fixture name in this file, including those built from kTimeline, is a
// path relative to this directory.
const std::string kFixtures = TALA_SHARED_DIR "/fixtures/csb/";
const std::string kTimeline = "cpp-tests/ActionTimeline/";

// Binary mode keeps every byte as stored. If the file cannot be opened, the iterators see an empty
// stream and the result is an empty vector, not an exception, so callers check for the file first
// with SKIP_WITHOUT_FIXTURE.
std::vector<std::uint8_t> readFixture(const std::string& name) {
  std::ifstream in(kFixtures + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GTEST_SKIP returns from the enclosing test function. Inside a loop, one missing fixture
// therefore skips that file and every check after it, not just the current iteration. The name is
// parenthesised so an expression such as kTimeline + "x" is built before it is appended to the
// path.
#define SKIP_WITHOUT_FIXTURE(name)                                                  \
  if (!std::filesystem::exists(kFixtures + (name))) GTEST_SKIP() << "no " << (name)

// An absent string becomes "<null>" instead of being dereferenced, which also makes a failed
// EXPECT_EQ print something readable. A present but empty string still reads as "", so the two
// cases stay distinct.
std::string str(const flatbuffers::String* s) { return s ? s->str() : "<null>"; }

// EXPECT rather than ASSERT is used because gtest's ASSERT macros only compile in functions that
// return void. The reference is returned so callers can chain accessors directly.
const csb::WidgetOptions& widget(const csb::NodeTree& node) {
  const csb::WidgetOptions* options = CsbFile::widgetOptions(node);
  EXPECT_NE(options, nullptr);
  return *options;
}

std::string nameOf(const csb::NodeTree& node) { return str(widget(node).name()); }

// The size check comes before Get, so a failure message names the bad index before the element is
// read.
const csb::NodeTree& child(const csb::NodeTree& node, unsigned index) {
  EXPECT_NE(node.children(), nullptr);
  EXPECT_LT(index, node.children()->size());
  return *node.children()->Get(index);
}

// Reads every field a loader may follow, so that ASan sees any access outside a verified buffer.
void readAll(const csb::NodeTree& node, int& nodes) {
  // Nodes are counted in pre-order, root included. EveryEditorLayoutOpensAndReadsThrough compares
  // this total with each file's expected count.
  ++nodes;
  (void)CsbFile::className(node).size();
  // Each accessor below is guarded by its own presence check, because flatbuffers accessors return
  // null for absent strings, structs and sub-tables.
  if (const csb::WidgetOptions* w = CsbFile::widgetOptions(node)) {
    // The values are summed into a volatile so the compiler cannot drop the loads as unused; the
    // loads are what ASan needs to observe.
    volatile float sink = 0;
    if (w->name()) sink = sink + static_cast<float>(w->name()->size());
    if (w->position()) sink = sink + w->position()->x() + w->position()->y();
    if (w->scale()) sink = sink + w->scale()->scaleX();
    if (w->rotationSkew()) sink = sink + w->rotationSkew()->rotationSkewY();
    if (w->anchorPoint()) sink = sink + w->anchorPoint()->scaleY();
    if (w->size()) sink = sink + w->size()->height();
    if (w->color()) sink = sink + w->color()->b();
    if (w->customProperty()) sink = sink + static_cast<float>(w->customProperty()->size());
    // Reading both a string and a scalar here touches the sub-table's offset data as well as its
    // inline fields.
    if (const auto* layout = w->layoutComponent()) {
      if (layout->horizontalEdge()) sink = sink + static_cast<float>(layout->horizontalEdge()->size());
      sink = sink + layout->bottomMargin();
    }
  }
  // options<T> returns null unless the node's class stores that table. So only nodes of that class
  // are read as sprites, and only project nodes in the next block.
  if (const auto* sprite = CsbFile::options<csb::SpriteOptions>(node)) {
    if (sprite->fileNameData() && sprite->fileNameData()->path()) (void)sprite->fileNameData()->path()->str();
    if (sprite->blendFunc()) (void)sprite->blendFunc()->dst();
  }
  if (const auto* nested = CsbFile::options<csb::ProjectNodeOptions>(node)) {
    if (nested->fileName()) (void)nested->fileName()->str();
  }
  // Recursion depth equals tree depth, which CsbFile::open must keep bounded. CsbFileTest checks
  // that it refuses absurdly deep nesting.
  if (node.children()) {
    for (const csb::NodeTree* c : *node.children()) readAll(*c, nodes);
  }
}

// A missing timeline vector returns early, and a timeline with no frames is skipped, so both count
// as valid empty states.
void readAll(const csb::NodeAction& action) {
  if (!action.timeLines()) return;
  for (const csb::TimeLine* timeline : *action.timeLines()) {
    if (timeline->property()) (void)timeline->property()->str();
    if (!timeline->frames()) continue;
    for (const csb::Frame* frame : *timeline->frames()) {
      // A Frame has one slot per key type. Every slot that is present is read, so a damaged frame
      // cannot hide a bad offset in a slot the test ignores.
      if (const auto* f = frame->pointFrame()) {
        if (f->position()) (void)f->position()->y();
        if (const auto* easing = f->easingData(); easing && easing->points()) {
          for (const csb::Position* p : *easing->points()) (void)p->y();
        }
      }
      if (const auto* f = frame->scaleFrame(); f && f->scale()) (void)f->scale()->scaleY();
      if (const auto* f = frame->colorFrame(); f && f->color()) (void)f->color()->b();
      if (const auto* f = frame->boolFrame()) (void)f->value();
      if (const auto* f = frame->intFrame()) (void)f->value();
      // currentAniamtionName is the accessor's name as generated, and is used as it stands.
      if (const auto* f = frame->innerActionFrame(); f && f->currentAniamtionName()) {
        (void)f->currentAniamtionName()->str();
      }
      if (const auto* f = frame->blendFrame(); f && f->blendFunc()) (void)f->blendFunc()->dst();
    }
  }
}

// root() is only dereferenced after a successful open. The returned count covers the node tree
// alone; timelines and animation names are read but not counted.
int readAll(const CsbFile& file) {
  int nodes = 0;
  if (file.root()->nodeTree()) readAll(*file.root()->nodeTree(), nodes);
  if (file.root()->action()) readAll(*file.root()->action());
  if (const auto* list = file.root()->animationList()) {
    for (const csb::AnimationInfo* info : *list) (void)str(info->name());
  }
  return nodes;
}

// Each entry pairs a fixture with its node count as readAll counts it: the root plus all
// descendants.
TEST(CsbEditorFilesTest, EveryEditorLayoutOpensAndReadsThrough) {
  const struct {
    const char* name;
    int nodes;
  } files[] = {
      {"template/res/MainScene.csb", 2},
      {"cpp-tests/hd/ActionTimeline/Animation.csb", 2},
      {"cpp-tests/ActionTimeline/Animation.csb", 2},
      {"cpp-tests/ActionTimeline/ActionTimelineEase.csb", 3},
      {"cpp-tests/ActionTimeline/DemoPlayer.csb", 24},
      {"cpp-tests/ActionTimeline/DemoPlayer_skeleton.csb", 22},
      {"cpp-tests/ActionTimeline/skeletonBlendFuncFrame.csb", 22},
      {"cpp-tests/ActionTimeline/TestAnimation.csb", 2},
      {"cpp-tests/ActionTimeline/TestNullProjectNode.csb", 2},
      {"cpp-tests/ActionTimeline/ani1.csb", 2},
      {"cpp-tests/ActionTimeline/ani2.csb", 3},
  };
  for (const auto& file : files) {
    // SCOPED_TRACE adds the fixture name to any failure raised during this iteration.
    SCOPED_TRACE(file.name);
    SKIP_WITHOUT_FIXTURE(file.name);
    const std::vector<std::uint8_t> bytes = readFixture(file.name);
    // The third argument is a label for the buffer; CsbFileTest shows it as the prefix of the log
    // line written when a file is refused.
    const CsbFile layout = CsbFile::open(bytes.data(), bytes.size(), file.name);
    // ASSERT ends the test at the first file that fails to open, because root() below would be
    // unusable.
    ASSERT_TRUE(layout);
    // All of these editor files carry the same version string, and the fixture writer in
    // CsbFileTest writes the same value.
    EXPECT_EQ(str(layout.root()->version()), "2.1.0.0");
    EXPECT_EQ(readAll(layout), file.nodes);
  }
}

// Why the buffer is verified class by class: read as WidgetOptions everywhere, editor files fail.
TEST(CsbEditorFilesTest, GeneratedWholeBufferVerifierRejectsEditorFiles) {
  SKIP_WITHOUT_FIXTURE("template/res/MainScene.csb");
  const std::vector<std::uint8_t> bytes = readFixture("template/res/MainScene.csb");
  // The generated verifier is given the whole buffer and no file identifier (nullptr), so its
  // failure comes from the table contents, not from an identifier mismatch.
  flatbuffers::Verifier verifier(bytes.data(), bytes.size());
  EXPECT_FALSE(verifier.VerifyBuffer<csb::CSParseBinary>(nullptr));
  // The same bytes do open through CsbFile, whose verification depends on each node's class.
  EXPECT_TRUE(CsbFile::open(bytes.data(), bytes.size(), "MainScene.csb"));
}

TEST(CsbEditorFilesTest, MainSceneHoldsOneSpriteUnderTheScene) {
  SKIP_WITHOUT_FIXTURE("template/res/MainScene.csb");
  const std::vector<std::uint8_t> bytes = readFixture("template/res/MainScene.csb");
  const CsbFile layout = CsbFile::open(bytes.data(), bytes.size(), "MainScene.csb");
  ASSERT_TRUE(layout);
  const csb::NodeTree& scene = *layout.root()->nodeTree();
  EXPECT_EQ(CsbFile::className(scene), "Node");
  EXPECT_EQ(nameOf(scene), "Scene");
  // The scene's size, 960 by 640, is stored in the common properties of the root node.
  EXPECT_EQ(widget(scene).size()->width(), 960.f);
  EXPECT_EQ(widget(scene).size()->height(), 640.f);
  // The list is dereferenced without a null check, which relies on the editor writing an empty
  // animation vector rather than omitting it.
  EXPECT_EQ(layout.root()->animationList()->size(), 0u);

  // ASSERT is used here because child() below indexes the children vector.
  ASSERT_EQ(scene.children()->size(), 1u);
  const csb::NodeTree& sprite = child(scene, 0);
  EXPECT_EQ(CsbFile::className(sprite), "Sprite");
  EXPECT_EQ(nameOf(sprite), "Default");
  // The tag comes from the sprite's common properties, not from its SpriteOptions.
  EXPECT_EQ(widget(sprite).tag(), 5);
  EXPECT_EQ(widget(sprite).position()->x(), 480.f);
  EXPECT_EQ(widget(sprite).position()->y(), 320.f);
  EXPECT_EQ(widget(sprite).anchorPoint()->scaleX(), 0.5f);
  const csb::SpriteOptions* options = CsbFile::options<csb::SpriteOptions>(sprite);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(str(options->fileNameData()->path()), "HelloWorld.png");
  // This sprite's image is a plain file reference with resource type 0, whereas the fixture sprite
  // in CsbFileTest uses type 1 together with a plist.
  EXPECT_EQ(options->fileNameData()->resourceType(), 0);
  // A sprite never exposes another class's table, even one the file's schema defines.
  EXPECT_EQ(CsbFile::options<csb::ProjectNodeOptions>(sprite), nullptr);
}

// The skeleton variant of the demo player carries the named clips.
TEST(CsbEditorFilesTest, NamedAnimations) {
  const std::string name = kTimeline + "DemoPlayer_skeleton.csb";
  SKIP_WITHOUT_FIXTURE(name);
  const std::vector<std::uint8_t> bytes = readFixture(name);
  const CsbFile layout = CsbFile::open(bytes.data(), bytes.size(), name);
  ASSERT_TRUE(layout);
  const auto* animations = layout.root()->animationList();
  ASSERT_NE(animations, nullptr);
  // The two clips are contiguous: stand covers frames 0 to 40 and walk covers 41 to 81.
  ASSERT_EQ(animations->size(), 2u);
  EXPECT_EQ(str(animations->Get(0)->name()), "stand");
  EXPECT_EQ(animations->Get(0)->startIndex(), 0);
  EXPECT_EQ(animations->Get(0)->endIndex(), 40);
  EXPECT_EQ(str(animations->Get(1)->name()), "walk");
  EXPECT_EQ(animations->Get(1)->startIndex(), 41);
  EXPECT_EQ(animations->Get(1)->endIndex(), 81);
  // The action's duration, 81, equals the last clip's endIndex.
  EXPECT_EQ(layout.root()->action()->duration(), 81);
  EXPECT_EQ(CsbFile::className(*layout.root()->nodeTree()), "SkeletonNode");
}

TEST(CsbEditorFilesTest, DemoPlayerNodeTransforms) {
  const std::string name = kTimeline + "DemoPlayer.csb";
  SKIP_WITHOUT_FIXTURE(name);
  const std::vector<std::uint8_t> bytes = readFixture(name);
  const CsbFile layout = CsbFile::open(bytes.data(), bytes.size(), name);
  ASSERT_TRUE(layout);
  // The plain demo player has no named clips, unlike its skeleton variant checked above.
  EXPECT_EQ(layout.root()->animationList()->size(), 0u);

  const csb::NodeAction& action = *layout.root()->action();
  EXPECT_EQ(action.duration(), 81);
  EXPECT_EQ(action.speed(), 1.f);
  EXPECT_EQ(action.timeLines()->size(), 54u);

  const csb::NodeTree& root = *layout.root()->nodeTree();
  EXPECT_EQ(nameOf(root), "DemoPlayer");
  EXPECT_EQ(widget(root).tag(), 28);
  // Child 1 of the root is Layer15; child 0 is the parent of the sprites checked below.
  const csb::NodeTree& layer15 = child(root, 1);
  EXPECT_EQ(CsbFile::className(layer15), "SingleNode");
  // For a SingleNode the stored class table is SingleNodeOptions, and options<T> hands it out.
  EXPECT_NE(CsbFile::options<csb::SingleNodeOptions>(layer15), nullptr);
  EXPECT_EQ(nameOf(layer15), "Layer15");
  EXPECT_EQ(widget(layer15).position()->x(), 54.f);
  EXPECT_EQ(widget(layer15).position()->y(), -25.f);
  // EXPECT_FLOAT_EQ allows a few ULPs of difference, since the editor wrote decimal values that do
  // not round-trip exactly through a float.
  EXPECT_FLOAT_EQ(widget(layer15).rotationSkew()->rotationSkewX(), -89.4791f);
  EXPECT_EQ(widget(layer15).actionTag(), 46766671);

  // An invisible sprite: the editor writes `visible` only when it is false.
  const csb::NodeTree& sprite01 = child(child(root, 0), 0);
  EXPECT_EQ(nameOf(sprite01), "01");
  EXPECT_FALSE(widget(sprite01).visible());
  EXPECT_FLOAT_EQ(widget(sprite01).position()->y(), -4.4679f);
  EXPECT_EQ(str(CsbFile::options<csb::SpriteOptions>(sprite01)->fileNameData()->path()), "01.png");
  // A sprite written without a blend struct reads as null, not as a zeroed struct.
  EXPECT_EQ(CsbFile::options<csb::SpriteOptions>(sprite01)->blendFunc(), nullptr);

  // A class not read here still shows its common properties.
  const csb::NodeTree& particle = child(child(child(root, 0), 1), 0);
  EXPECT_EQ(CsbFile::className(particle), "Particle");
  EXPECT_EQ(nameOf(particle), "Comet.plist");
  // Particle is not one of the classes read here, so only its name and other common properties are
  // exposed.
  EXPECT_EQ(CsbFile::options<csb::SpriteOptions>(particle), nullptr);
}

TEST(CsbEditorFilesTest, DemoPlayerTimelineKeysReadFromTheirSlots) {
  const std::string name = kTimeline + "DemoPlayer.csb";
  SKIP_WITHOUT_FIXTURE(name);
  const std::vector<std::uint8_t> bytes = readFixture(name);
  const CsbFile layout = CsbFile::open(bytes.data(), bytes.size(), name);
  ASSERT_TRUE(layout);
  const auto& timelines = *layout.root()->action()->timeLines();

  // Timeline order follows the file. Index 0 is the visibility track, whose keys live in the
  // boolFrame slot.
  const csb::TimeLine& visible = *timelines.Get(0);
  EXPECT_EQ(str(visible.property()), "VisibleForFrame");
  EXPECT_EQ(visible.actionTag(), 49194846);
  const csb::BoolFrame* hidden = visible.frames()->Get(0)->boolFrame();
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->frameIndex(), 0);
  EXPECT_FALSE(hidden->tween());
  EXPECT_FALSE(hidden->value());
  // A bool key leaves every other slot of its Frame empty.
  EXPECT_EQ(visible.frames()->Get(0)->pointFrame(), nullptr);
  EXPECT_EQ(visible.frames()->Get(1)->boolFrame()->frameIndex(), 41);

  const csb::TimeLine& zOrder = *timelines.Get(3);
  EXPECT_EQ(str(zOrder.property()), "ZOrder");
  // The z-order track stores its keys as intFrame values; the first key holds 5.
  EXPECT_EQ(zOrder.frames()->Get(0)->intFrame()->value(), 5);

  // The editor wrote a colour key at frame -1.
  const csb::TimeLine& color = *timelines.Get(4);
  EXPECT_EQ(str(color.property()), "CColor");
  // frameIndex is signed, so the -1 written by the editor comes back unchanged.
  EXPECT_EQ(color.frames()->Get(0)->colorFrame()->frameIndex(), -1);
  EXPECT_EQ(color.frames()->Get(0)->colorFrame()->color()->r(), 255);
}

TEST(CsbEditorFilesTest, NestedFilesAndInnerActions) {
  const std::string name = kTimeline + "ani2.csb";
  SKIP_WITHOUT_FIXTURE(name);
  const std::vector<std::uint8_t> bytes = readFixture(name);
  const CsbFile layout = CsbFile::open(bytes.data(), bytes.size(), name);
  ASSERT_TRUE(layout);
  const csb::NodeTree& root = *layout.root()->nodeTree();
  // Both of the first two children are project nodes that point at the same nested file with the
  // same inner speed.
  for (unsigned i = 0; i < 2; ++i) {
    const csb::NodeTree& nested = child(root, i);
    EXPECT_EQ(CsbFile::className(nested), "ProjectNode");
    const csb::ProjectNodeOptions* options = CsbFile::options<csb::ProjectNodeOptions>(nested);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(str(options->fileName()), "ani1.csb");
    EXPECT_FLOAT_EQ(options->innerActionSpeed(), 0.3333f);
  }
  EXPECT_EQ(nameOf(child(root, 1)), "FileNode_2");
  EXPECT_FLOAT_EQ(widget(child(root, 1)).position()->x(), -42.8709f);

  // Timeline 4 carries inner-action keys; its third key is the one checked below.
  const csb::TimeLine& inner = *layout.root()->action()->timeLines()->Get(4);
  EXPECT_EQ(str(inner.property()), "ActionValue");
  ASSERT_EQ(inner.frames()->size(), 3u);
  const csb::InnerActionFrame* last = inner.frames()->Get(2)->innerActionFrame();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->frameIndex(), 15);
  EXPECT_EQ(last->innerActionType(), 2);
  EXPECT_EQ(str(last->currentAniamtionName()), "-- ALL --");
  EXPECT_EQ(last->singleFrameIndex(), 10);

  const std::string nullName = kTimeline + "TestNullProjectNode.csb";
  // Skipping here ends the test only after ani2.csb has already been checked.
  SKIP_WITHOUT_FIXTURE(nullName);
  const std::vector<std::uint8_t> nullBytes = readFixture(nullName);
  const CsbFile nullLayout = CsbFile::open(nullBytes.data(), nullBytes.size(), nullName);
  ASSERT_TRUE(nullLayout);
  const auto* empty = CsbFile::options<csb::ProjectNodeOptions>(child(*nullLayout.root()->nodeTree(), 0));
  ASSERT_NE(empty, nullptr);
  // The file name is present but empty, so str returns "" rather than "<null>".
  EXPECT_EQ(str(empty->fileName()), "");
}

TEST(CsbEditorFilesTest, CustomEasingKeepsItsFourControlPoints) {
  const std::string name = kTimeline + "ActionTimelineEase.csb";
  SKIP_WITHOUT_FIXTURE(name);
  const std::vector<std::uint8_t> bytes = readFixture(name);
  const CsbFile layout = CsbFile::open(bytes.data(), bytes.size(), name);
  ASSERT_TRUE(layout);
  EXPECT_FLOAT_EQ(layout.root()->action()->speed(), 0.1667f);
  const csb::TimeLine& position = *layout.root()->action()->timeLines()->Get(0);
  // The custom curve is attached to the first position key, under pointFrame's easingData.
  const csb::EasingData* custom = position.frames()->Get(0)->pointFrame()->easingData();
  ASSERT_NE(custom, nullptr);
  // Type -1 carries its own control points, while the preset type 22 on the next key is read
  // without any.
  EXPECT_EQ(custom->type(), -1);
  ASSERT_EQ(custom->points()->size(), 4u);
  EXPECT_FLOAT_EQ(custom->points()->Get(1)->x(), 0.8125f);
  EXPECT_FLOAT_EQ(custom->points()->Get(1)->y(), 0.0979f);
  // The last control point ends at y = 1.
  EXPECT_EQ(custom->points()->Get(3)->y(), 1.f);
  EXPECT_EQ(position.frames()->Get(1)->pointFrame()->easingData()->type(), 22);

  // A key without easing data, and one whose tween flag the editor wrote as false.
  const csb::TimeLine& scale = *layout.root()->action()->timeLines()->Get(1);
  // A key written without easing data reads as null.
  EXPECT_EQ(scale.frames()->Get(1)->scaleFrame()->easingData(), nullptr);
  EXPECT_FALSE(scale.frames()->Get(1)->scaleFrame()->tween());
}

TEST(CsbEditorFilesTest, ForeignFormatsAreRefused) {
  for (const char* name : {"cpp-tests/ccs-res/cocosui/100/100.csb", "cpp-tests/ActionTimeline/boy_1.csb"}) {
    SCOPED_TRACE(name);
    SKIP_WITHOUT_FIXTURE(name);
    const std::vector<std::uint8_t> bytes = readFixture(name);
    // Checking for a non-empty read ensures the refusal comes from the file's format, not from a
    // failed read.
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(CsbFile::open(bytes.data(), bytes.size(), name));
  }
}

// Every cut of an editor file misses data that the root reaches, because the builder writes leaves last.
TEST(CsbEditorFilesTest, EveryTruncationIsRefused) {
  const std::string name = kTimeline + "Animation.csb";
  SKIP_WITHOUT_FIXTURE(name);
  const std::vector<std::uint8_t> bytes = readFixture(name);
  // Every prefix length from 0 up to one byte short of the full file is tried. Each prefix is
  // copied into its own vector of exactly that size, so any read past the cut lands outside the
  // allocation.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(CsbFile::open(cut.data(), cut.size(), "truncated")) << size << " bytes";
  }
}

// Damaged bytes either fail verification or leave a layout every field of which reads inside the buffer.
TEST(CsbEditorFilesTest, CorruptedBytesNeverReadOutsideTheBuffer) {
  for (const std::string& name : {kTimeline + "Animation.csb", kTimeline + "ani2.csb"}) {
    SCOPED_TRACE(name);
    SKIP_WITHOUT_FIXTURE(name);
    const std::vector<std::uint8_t> bytes = readFixture(name);
    int refused = 0;
    // For a file of n bytes this makes 3n opens: each position is overwritten with each of three
    // values. A fresh copy is taken every time, so damage never accumulates.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7f}, std::uint8_t{0xff}}) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at] = value;
        // A heap copy of exactly the damaged size, so ASan flags any read past the end.
        const CsbFile layout = CsbFile::open(damaged.data(), damaged.size(), "damaged");
        if (layout) {
          // A damaged file that still opens is read through in full; any access outside the copy
          // is then reported by ASan.
          readAll(layout);
        } else {
          ++refused;
        }
      }
    }
    // At least one refusal shows that verification really examined the damaged bytes.
    EXPECT_GT(refused, 0);
  }

  const std::string name = kTimeline + "DemoPlayer.csb";
  SKIP_WITHOUT_FIXTURE(name);
  const std::vector<std::uint8_t> bytes = readFixture(name);
  // A fixed seed makes each round's damage the same on every run, so a failure can be reproduced.
  std::mt19937 random(20261214);
  // 400 rounds each overwrite 8 random positions with the low byte of a random value; positions
  // may repeat within a round.
  for (int round = 0; round < 400; ++round) {
    std::vector<std::uint8_t> damaged = bytes;
    for (int i = 0; i < 8; ++i) {
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    }
    const CsbFile layout = CsbFile::open(damaged.data(), damaged.size(), "damaged");
    if (layout) readAll(layout);
  }
}

}  // namespace
