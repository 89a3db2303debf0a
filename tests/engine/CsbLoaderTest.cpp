// CSLoader::createNode: plain-node property rules, class dispatch, nested layouts and refused files.

#include "CsbLoaderFixture.h"

#include "2d/CCSprite.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "ui/UILayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace csbtest;

// Every field gets a non-default value, so each one read back shows it was taken; tagged(7, 99)
// ends up as tag 7 and as action tag 99 on the extension data, and the color's fourth component
// does not reach the Color3B. The cascade flags are checked although the spec never sets them.
TEST_F(CsbLoaderTest, PlainNodeTakesTheLayoutProperties) {
  fix::Node hero = fix::node("Hero").at(12, -4).sized(30, 40).anchored(0.25f, 1).tagged(7, 99);
  hero.zOrder = 3;
  hero.visible = false;
  hero.alpha = 128;
  hero.color = {10, 20, 30, 40};
  hero.scale = {2, 0.5f};
  hero.rotationSkew = {15, 25};
  hero.customProperty = "speed=3";
  Node* node = loadChild(hero);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getName(), "Hero");
  EXPECT_EQ(node->getPosition(), cocos2d::Vec2(12, -4));
  EXPECT_EQ(node->getContentSize().width, 30.f);
  EXPECT_EQ(node->getContentSize().height, 40.f);
  EXPECT_EQ(node->getAnchorPoint(), cocos2d::Vec2(0.25f, 1));
  EXPECT_EQ(node->getTag(), 7);
  EXPECT_EQ(node->getLocalZOrder(), 3);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getOpacity(), 128);
  EXPECT_EQ(node->getColor(), cocos2d::Color3B(10, 20, 30));
  EXPECT_EQ(node->getScaleX(), 2.f);
  EXPECT_EQ(node->getScaleY(), 0.5f);
  EXPECT_EQ(node->getRotationSkewX(), 15.f);
  EXPECT_EQ(node->getRotationSkewY(), 25.f);
  EXPECT_TRUE(node->isCascadeColorEnabled());
  EXPECT_TRUE(node->isCascadeOpacityEnabled());
  const cocostudio::ComExtensionData* extension = extensionOf(node);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->getActionTag(), 99);
  EXPECT_EQ(extension->getCustomProperty(), "speed=3");
}

// A centred anchor is the one value a plain node does not take: it keeps its own (0, 0).
TEST_F(CsbLoaderTest, CentredAnchorLeavesTheNodeDefault) {
  Node* node = loadChild(fix::singleNode("Single").anchored(0.5f, 0.5f));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getAnchorPoint(), cocos2d::Vec2(0, 0));
  // Only one axis is at 0.5 here, so the anchor is taken as written.
  Node* half = loadChild(fix::node("Half").anchored(0.5f, 0));
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->getAnchorPoint(), cocos2d::Vec2(0.5f, 0));
}

// The class named Particle and the node with a custom class name are left out together with their
// children, while the other nodes keep their order.
TEST_F(CsbLoaderTest, UnknownClassesAreDroppedWithTheirSubtree) {
  fix::Layout layout;
  fix::Node particle = fix::singleNode("Fire").add(fix::node("UnderFire"));
  particle.className = "Particle";
  fix::Node custom = fix::node("Custom");
  custom.customClassName = "MyNode";
  // The root receives A, Fire, B and then, below, Custom and C, so the expected names are the
  // written order without Fire and Custom.
  layout.root->add(fix::node("A")).add(std::move(particle)).add(fix::singleNode("B").add(fix::node("B1")));
  layout.root->add(std::move(custom)).add(fix::node("C"));
  save("mixed.csb", layout);

  Node* root = CSLoader::createNode("mixed.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "Scene");
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(childNames(root->getChildByName("B")), std::vector<std::string>{"B1"});
}

// Each outer transform overrides the nested root only where it differs from its default: outer
// scale (1, 3) has X at 1, so the inner X scale of 2 stays, while Y becomes 3; the outer node sets
// no rotation skew, so the inner 30 stays.
TEST_F(CsbLoaderTest, NestedLayoutRootTakesOnlyNonDefaultOuterTransforms) {
  fix::Layout inner;
  inner.root = fix::node("InnerRoot").scaled(2, 2).tagged(5, 55);
  inner.root->customProperty = "inner";
  inner.root->rotationSkew = {30, 30};
  inner.root->add(fix::node("InnerChild"));
  save("parts/inner.csb", inner);

  fix::Layout outer;
  fix::Node nested = fix::projectNode("Holder", "parts/inner.csb", 0.5f).at(100, 50).tagged(9, 90);
  nested.scale = {1, 3};
  outer.root->add(std::move(nested));
  save("outer.csb", outer);

  Node* root = CSLoader::createNode("outer.csb");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->getChildrenCount(), 1);
  Node* holder = root->getChildren().at(0);
  EXPECT_EQ(holder->getName(), "Holder");
  EXPECT_EQ(holder->getTag(), 9);
  EXPECT_EQ(holder->getPosition(), cocos2d::Vec2(100, 50));
  EXPECT_EQ(holder->getScaleX(), 2.f) << "the outer scale X is 1: the nested root keeps its own";
  EXPECT_EQ(holder->getScaleY(), 3.f);
  EXPECT_EQ(holder->getRotationSkewX(), 30.f);
  EXPECT_EQ(childNames(holder), std::vector<std::string>{"InnerChild"});
  // The holder's action tag and user data replace the nested root's.
  ASSERT_NE(extensionOf(holder), nullptr);
  EXPECT_EQ(extensionOf(holder)->getActionTag(), 90);
  // The holder's empty custom property replaces the inner root's "inner".
  EXPECT_EQ(extensionOf(holder)->getCustomProperty(), "");
}

// A reference to a missing file, an empty path and a file that is not a layout each still give a
// holder node, which keeps its own transform and has no children.
TEST_F(CsbLoaderTest, MissingOrEmptyNestedFileGivesAnEmptyNode) {
  fix::Layout layout;
  layout.root->add(fix::projectNode("Missing", "nowhere.csb").at(1, 2));
  layout.root->add(fix::projectNode("Empty", ""));
  save("holes.csb", layout);
  // Raw text with a layout extension, so only the content is wrong.
  std::ofstream(dir.path() + "broken.csb") << "not a layout";
  fix::Layout broken;
  broken.root->add(fix::projectNode("Broken", "broken.csb"));
  save("broken-holder.csb", broken);

  Node* root = CSLoader::createNode("holes.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Missing", "Empty"}));
  EXPECT_EQ(root->getChildByName("Missing")->getPosition(), cocos2d::Vec2(1, 2));
  EXPECT_EQ(root->getChildByName("Missing")->getChildrenCount(), 0);

  Node* brokenRoot = CSLoader::createNode("broken-holder.csb");
  ASSERT_NE(brokenRoot, nullptr);
  EXPECT_EQ(childNames(brokenRoot), std::vector<std::string>{"Broken"});
}

// A layout that nests itself, directly or through another, ends instead of recursing forever.
TEST_F(CsbLoaderTest, SelfNestingLayoutsEnd) {
  fix::Layout a;
  a.root = fix::node("A");
  a.root->add(fix::projectNode("ToB", "b.csb"));
  save("a.csb", a);
  fix::Layout b;
  b.root = fix::node("B");
  b.root->add(fix::projectNode("ToA", "a.csb"));
  save("b.csb", b);

  // a.csb nests b.csb, which nests a.csb again; the second a.csb holder comes out empty, so the
  // chain ends after a and b.
  Node* root = CSLoader::createNode("a.csb");
  ASSERT_NE(root, nullptr);
  Node* toB = root->getChildByName("ToB");
  ASSERT_NE(toB, nullptr);
  Node* toA = toB->getChildByName("ToA");
  ASSERT_NE(toA, nullptr);
  EXPECT_EQ(toA->getChildrenCount(), 0);
}

// Covers a valid file, a missing file, an XML text file, a layout saved without a root node, a
// valid layout under a .json name and an empty name; only the first loads.
TEST_F(CsbLoaderTest, UnreadableFilesGiveNull) {
  save("good.csb", fix::Layout{});
  std::ofstream(dir.path() + "text.csb") << "<?xml version=\"1.0\"?>";
  fix::Layout noTree;
  noTree.root.reset();
  save("notree.csb", noTree);
  // The same bytes as good.csb, so a null result here comes only from the extension.
  std::filesystem::copy_file(dir.path() + "good.csb", dir.path() + "good.json");

  EXPECT_NE(CSLoader::createNode("good.csb"), nullptr);
  EXPECT_EQ(CSLoader::createNode("missing.csb"), nullptr);
  EXPECT_EQ(CSLoader::createNode("text.csb"), nullptr);
  EXPECT_EQ(CSLoader::createNode("notree.csb"), nullptr);
  EXPECT_EQ(CSLoader::createNode("good.json"), nullptr);
  EXPECT_EQ(CSLoader::createNode(""), nullptr);
}

// The loader also takes bytes in memory, and an empty Data gives null.
TEST_F(CsbLoaderTest, CreateNodeFromBytes) {
  const std::vector<std::uint8_t> bytes = fix::writeLayout(fix::Layout{});
  cocos2d::Data data;
  // Data::copy takes its own copy of the bytes, so the vector does not need to outlive data.
  data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
  Node* root = CSLoader::createNode(data);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "Scene");
  EXPECT_EQ(CSLoader::createNode(cocos2d::Data()), nullptr);
}

// Skipped when the shared fixtures are absent; the root is switched to the fixture folder so
// nested references in those layouts resolve inside it.
TEST_F(CsbLoaderTest, EditorLayoutsLoad) {
  if (!std::filesystem::exists(kFixtures + "cpp-tests/ActionTimeline/ani2.csb")) GTEST_SKIP() << "no fixtures";
  files()->setDefaultResourceRootPath(kFixtures + "cpp-tests/ActionTimeline");

  Node* root = CSLoader::createNode("ani2.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "Node");
  EXPECT_EQ(root->getTag(), 178);
  // Asserted so the lookups by name below do not return null.
  ASSERT_EQ(childNames(root), (std::vector<std::string>{"FileNode_1", "FileNode_2"}));
  Node* nested = root->getChildByName("FileNode_2");
  // The holder's position comes from the outer layout, not from the nested one.
  EXPECT_FLOAT_EQ(nested->getPositionX(), -42.8709f);
  EXPECT_EQ(nested->getTag(), 182);
  ASSERT_EQ(childNames(nested), std::vector<std::string>{"Panel_1"}) << "ani1.csb's panel";
  auto* panel = dynamic_cast<cocos2d::ui::Layout*>(nested->getChildren().at(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getTag(), 176);
  EXPECT_EQ(dims(panel), (Dims{50, 50}));
  // The nested layout's own timeline stands paused on its first frame, which moves the panel from where
  // the layout puts it (55.894).
  EXPECT_FLOAT_EQ(panel->getPositionX(), -25.0755f);

  // These two layouts must come back as null.
  EXPECT_EQ(CSLoader::createNode("boy_1.csb"), nullptr);
  EXPECT_EQ(CSLoader::createNode("DemoPlayer_skeleton.csb"), nullptr) << "a skeleton root is not built";
  // A layout whose project node has nothing to load keeps the holder with no children.
  Node* empty = CSLoader::createNode("TestNullProjectNode.csb");
  ASSERT_NE(empty, nullptr);
  ASSERT_EQ(childNames(empty), std::vector<std::string>{"ProjectNode_1"});
  EXPECT_EQ(empty->getChildren().at(0)->getChildrenCount(), 0);
  Node* outer = CSLoader::createNode("TestAnimation.csb");
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(childNames(outer->getChildByName("ProjectNode_1")), std::vector<std::string>{"Sprite_1"});

  // The particle is dropped; sprites without their images keep their file sizes and transforms.
  Node* player = CSLoader::createNode("DemoPlayer.csb");
  ASSERT_NE(player, nullptr);
  Node* layer3 = player->getChildByName("Layer3");
  ASSERT_NE(layer3, nullptr);
  // Layer1 stays in the list but comes out with no children.
  EXPECT_EQ(childNames(layer3), (std::vector<std::string>{"01", "Layer1"}));
  EXPECT_EQ(layer3->getChildByName("Layer1")->getChildrenCount(), 0);
  auto* sprite = dynamic_cast<cocos2d::Sprite*>(layer3->getChildByName("01"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_EQ(dims(sprite), (Dims{206, 251}));
  EXPECT_EQ(sprite->getAnchorPoint(), cocos2d::Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->getPositionY(), -4.4679f);
  Node* layer15 = player->getChildByName("Layer15");
  ASSERT_NE(layer15, nullptr);
  EXPECT_FLOAT_EQ(layer15->getRotationSkewX(), -89.4791f);
  EXPECT_EQ(layer15->getPosition(), cocos2d::Vec2(54, -25));
  // The action tag is read from the extension data, separate from the node tag.
  EXPECT_EQ(extensionOf(layer15)->getActionTag(), 46766671);
  // Children keep their file order, and a name may contain a slash.
  EXPECT_EQ(childNames(layer15), (std::vector<std::string>{"testAnimationResource/6", "Layer19", "Layer14", "Layer26",
                                                            "Layer16", "Layer21"}));
  EXPECT_EQ(layer15->getChildByName("Layer19")->getLocalZOrder(), 10);

  // A second fixture tree, loaded by changing the resource root within the same test.
  files()->setDefaultResourceRootPath(kFixtures + "template/res");
  Node* scene = CSLoader::createNode("MainScene.csb");
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(childNames(scene), std::vector<std::string>{"Default"});
  EXPECT_EQ(scene->getChildren().at(0)->getPosition(), cocos2d::Vec2(480, 320));
  EXPECT_EQ(scene->getChildren().at(0)->getTag(), 5);
}

// destroyCocosStudio resets the loader singleton: the base directory is empty and alias textures
// are off afterwards, and loading still works.
TEST_F(CsbLoaderTest, DestroyingTheReadersStartsTheLoaderAfresh) {
  CSLoader* loader = CSLoader::getInstance();
  loader->setBaseDirectory("left/over");
  cocostudio::destroyCocosStudio();
  // The earlier pointer is not used again; every check fetches the instance anew.
  EXPECT_EQ(CSLoader::getInstance()->getBaseDirectory(), "");
  EXPECT_FALSE(CSLoader::getInstance()->isAliasTexture());
  save("after.csb", fix::Layout{});
  EXPECT_NE(CSLoader::createNode("after.csb"), nullptr);
}

}  // namespace
