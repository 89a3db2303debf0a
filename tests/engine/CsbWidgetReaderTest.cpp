// Layout readers of the UI widgets and sprites: the widget property rules, each class's own fields, and
// the default values of entries a file leaves out.

#include "CsbLoaderFixture.h"

#include "2d/CCSprite.h"
#include "ui/UIButton.h"
#include "ui/UIImageView.h"
#include "ui/UILayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace csbtest;
using cocos2d::Vec2;
namespace ui = cocos2d::ui;
using CsbWidgetReaderTest = CsbLoaderTest;

// Unlike plain nodes, widgets take every value as written, defaults included.
TEST_F(CsbWidgetReaderTest, WidgetRulesApplyEveryValue) {
  // Position (5, 6), size 70 by 30, centred anchor, tag 3 and action tag 33 come from the builder
  // chain.
  fix::Node spec = fix::button("Go").at(5, 6).sized(70, 30).anchored(0.5f, 0.5f).tagged(3, 33);
  spec.scale = {1, 1};
  spec.rotationSkew = {10, 20};
  spec.zOrder = -2;
  spec.visible = false;
  spec.color = {1, 2, 3, 255};
  spec.alpha = 77;
  spec.flipX = true;
  spec.touchEnabled = false;
  spec.callBackType = "Click";
  spec.callBackName = "onGo";
  spec.customProperty = "go";
  auto* button = dynamic_cast<ui::Button*>(loadChild(spec));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getName(), "Go");
  EXPECT_EQ(button->getPosition(), Vec2(5, 6));
  EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // A size in the file stops the widget following its content, so isIgnoreContentAdaptWithSize is
  // false.
  EXPECT_EQ(dims(button), (Dims{70, 30}));
  EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
  EXPECT_EQ(button->getTag(), 3);
  EXPECT_EQ(button->getActionTag(), 33);
  // The action tag is expected both on the widget and on its extension data, next to the custom
  // property.
  EXPECT_EQ(extensionOf(button)->getActionTag(), 33);
  EXPECT_EQ(extensionOf(button)->getCustomProperty(), "go");
  EXPECT_EQ(button->getRotationSkewX(), 10.f);
  EXPECT_EQ(button->getRotationSkewY(), 20.f);
  EXPECT_EQ(button->getLocalZOrder(), -2);
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(button->getColor(), cocos2d::Color3B(1, 2, 3));
  EXPECT_EQ(button->getOpacity(), 77);
  EXPECT_TRUE(button->isFlippedX());
  EXPECT_FALSE(button->isFlippedY());
  EXPECT_FALSE(button->isTouchEnabled()) << "the file's flag wins over the button's own";
  EXPECT_EQ(button->getCallbackType(), "Click");
  EXPECT_EQ(button->getCallbackName(), "onGo");
  // None of these four was set in the spec: colour and opacity cascading, enabled and bright are
  // all expected on.
  EXPECT_TRUE(button->isCascadeColorEnabled());
  EXPECT_TRUE(button->isCascadeOpacityEnabled());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(button->isBright());
}

TEST_F(CsbWidgetReaderTest, ButtonDisplayStateAndScale9) {
  fix::ButtonOptions options;
  // displaystate false is expected to leave the button both disabled and not bright.
  options.displaystate = false;
  options.normal = fix::Resource("missing.png");
  auto* off = dynamic_cast<ui::Button*>(loadChild(fix::button("Off", options).sized(20, 10)));
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->isEnabled());
  EXPECT_FALSE(off->isBright());
  // A missing normal image leaves no texture loaded, but the size from the file still holds.
  EXPECT_FALSE(off->isNormalTextureLoaded());
  EXPECT_EQ(dims(off), (Dims{20, 10}));

  // Reset to defaults, so displaystate is back to true and no image is named; isEnabled below
  // checks that.
  options = {};
  options.scale9Enabled = true;
  options.scale9Size = {90, 44};
  options.capInsets = {4, 5, 6, 7};
  auto* sliced = dynamic_cast<ui::Button*>(loadChild(fix::button("Sliced", options).sized(20, 10)));
  ASSERT_NE(sliced, nullptr);
  EXPECT_TRUE(sliced->isScale9Enabled());
  EXPECT_EQ(dims(sliced), (Dims{90, 44})) << "the scale-9 size, not the widget size";
  // Cap insets are written as x, y, width, height, so the height is the fourth value, 7.
  EXPECT_EQ(sliced->getCapInsets().size.height, 7.f);
  EXPECT_TRUE(sliced->isEnabled());
}

TEST_F(CsbWidgetReaderTest, ImageViewSizes) {
  fix::ImageViewOptions options;
  options.file = fix::Resource("missing.png");
  auto* plain = dynamic_cast<ui::ImageView*>(loadChild(fix::imageView("Plain", options).sized(33, 22)));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->isScale9Enabled());
  EXPECT_EQ(dims(plain), (Dims{33, 22}));
  EXPECT_EQ(plain->getTextureFile(), "") << "a missing image is not loaded";

  // Not reset: the file stays missing.png, so the scale-9 fields are the only change.
  options.scale9Enabled = true;
  options.scale9Size = {100, 50};
  options.capInsets = {1, 2, 3, 4};
  auto* sliced = dynamic_cast<ui::ImageView*>(loadChild(fix::imageView("Sliced", options).sized(33, 22)));
  ASSERT_NE(sliced, nullptr);
  EXPECT_TRUE(sliced->isScale9Enabled());
  EXPECT_EQ(dims(sliced), (Dims{100, 50}));
  // The inset origin is the first two values, (1, 2).
  EXPECT_EQ(sliced->getCapInsets().origin, Vec2(1, 2));
}

TEST_F(CsbWidgetReaderTest, PanelBackgroundAndClipping) {
  fix::PanelOptions options;
  options.clipEnabled = true;
  // Type code 2 reads as GRADIENT; the solid background colour is still stored beside the
  // gradient's two ends.
  options.colorType = 2;
  options.bgColor = {9, 9, 9, 255};
  options.bgStartColor = {255, 0, 0, 255};
  options.bgEndColor = {0, 0, 255, 255};
  options.bgColorOpacity = 100;
  options.colorVector = {1, 0};
  fix::Node spec = fix::panel("Box", options).at(10, 20).sized(64, 32);
  spec.color = {200, 100, 50, 255};
  spec.alpha = 128;
  // A child button, so the walk below can show that background renderers are not counted among
  // children.
  spec.add(fix::button("Inner"));
  auto* panel = dynamic_cast<ui::Layout*>(loadChild(spec));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isClippingEnabled());
  EXPECT_EQ(panel->getBackGroundColorType(), ui::Layout::BackGroundColorType::GRADIENT);
  EXPECT_EQ(panel->getBackGroundStartColor(), cocos2d::Color3B(255, 0, 0));
  EXPECT_EQ(panel->getBackGroundEndColor(), cocos2d::Color3B(0, 0, 255));
  EXPECT_EQ(panel->getBackGroundColor(), cocos2d::Color3B(9, 9, 9));
  EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);
  EXPECT_EQ(panel->getBackGroundColorVector(), Vec2(1, 0));
  ASSERT_NE(panel->getBackGroundColorRenderer(), nullptr);
  // The background colour renderer takes the panel's own 64 by 32 size.
  EXPECT_EQ(dims(panel->getBackGroundColorRenderer()), (Dims{64, 32}));
  EXPECT_EQ(panel->getColor(), cocos2d::Color3B(200, 100, 50));
  EXPECT_EQ(panel->getOpacity(), 128);
  EXPECT_EQ(dims(panel), (Dims{64, 32}));
  // No anchor is set in the spec, and the panel keeps (0, 0).
  EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
  // Renderers are not children: a walk over the tree sees the button alone.
  EXPECT_EQ(childNames(panel), std::vector<std::string>{"Inner"});
}

TEST_F(CsbWidgetReaderTest, SpriteWithoutItsImageKeepsItsPlace) {
  // The image does not exist, yet position, size and a centred anchor all hold.
  fix::Node spec = fix::sprite("Hero", fix::Resource("nowhere.png")).at(3, 4).sized(20, 30);
  spec.color = {10, 20, 30, 40};
  spec.flipY = true;
  auto* sprite = dynamic_cast<cocos2d::Sprite*>(loadChild(spec));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getPosition(), Vec2(3, 4));
  EXPECT_EQ(dims(sprite), (Dims{20, 30}));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(sprite->getOpacity(), 40) << "a sprite takes its opacity from the colour's alpha";
  EXPECT_EQ(sprite->getColor(), cocos2d::Color3B(10, 20, 30));
  EXPECT_TRUE(sprite->isFlippedY());
  EXPECT_FALSE(sprite->isFlippedX());
}

// Only real GL blend factors are taken; an editor file was seen with garbage there.
TEST_F(CsbWidgetReaderTest, SpriteBlendFunction) {
  // Factor pairs in the accepted set pass through unchanged, with or without a leading zero; a
  // pair with either factor outside it, such as 123456 or -5, leaves a new sprite's default.
  const struct {
    fix::Blend blend;
    cocos2d::BlendFunc expected;
  } cases[] = {
      {{1, 1}, {1, 1}},
      {{0x302, 0x303}, {0x302, 0x303}},
      {{0x0306, 0x8004}, {0x306, 0x8004}},
      {{123456, 771}, cocos2d::Sprite::create()->getBlendFunc()},
      {{1, -5}, cocos2d::Sprite::create()->getBlendFunc()},
  };
  for (const auto& c : cases) {
    // Tags each failure with the case's source factor.
    SCOPED_TRACE(c.blend.src);
    fix::Node spec = fix::sprite("S");
    // std::get throws if the node does not hold SpriteOptions, so this relies on sprite() building
    // that alternative.
    std::get<fix::SpriteOptions>(spec.options).blendFunc = c.blend;
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(loadChild(spec));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getBlendFunc(), c.expected);
  }
}

// A node whose class table lacks every optional entry reads as the format's defaults.
TEST_F(CsbWidgetReaderTest, AbsentEntriesReadAsDefaults) {
  fix::Layout layout;
  // Four nodes, each named after its class so getChildByName finds it below.
  for (const char* className : {"Sprite", "Panel", "ImageView", "Button"}) {
    fix::Node bare = fix::node(className);
    bare.className = className;  // common properties only: no class-specific fields at all
    layout.root->add(bare);
  }
  save("bare.csb", layout);
  Node* root = CSLoader::createNode("bare.csb");
  ASSERT_NE(root, nullptr);
  // Every class still loads from a table with no class-specific fields, and the file's order is
  // kept.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Sprite", "Panel", "ImageView", "Button"}));
  auto* button = dynamic_cast<ui::Button*>(root->getChildByName("Button"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled()) << "display state defaults to true";
  auto* panel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel"));
  ASSERT_NE(panel, nullptr);
  // Missing panel fields read as full background opacity and no background colour.
  EXPECT_EQ(panel->getBackGroundColorOpacity(), 255);
  EXPECT_EQ(panel->getBackGroundColorType(), ui::Layout::BackGroundColorType::NONE);
}

}  // namespace
