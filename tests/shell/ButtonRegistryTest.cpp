/*
 * Tests the button registry: a SimpleButton joins it when constructed and leaves it when
 * destroyed, and the registry offers the back key to the buttons it holds. The fixture builds
 * layout roots of named, touch-enabled widgets, and buttons bind to those widgets by name through
 * init. The back-key tests then check which bound buttons end up with a finished touch, and what
 * onBackKey reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "2d/CCNode.h"
#include "module/gui/Manager.h"
#include "module/gui/SimpleButton.h"
#include "support/engine/HeadlessEngine.h"
#include "ui/UIWidget.h"

namespace {

using module::gui::Manager;
using module::gui::SimpleButton;

class ButtonRegistryTest : public enginesupport::HeadlessEngineTest {
protected:
  // A layout root holding one widget per name, touch-enabled.
  cocos2d::Node* layout(const std::vector<std::string>& names) {
    cocos2d::Node* root = cocos2d::Node::create();
    for (const std::string& name : names) {
      auto* widget = cocos2d::ui::Widget::create();
      widget->setName(name);
      widget->setTouchEnabled(true);
      root->addChild(widget);
    }
    // create() returns an autoreleased node, so the root is retained to outlive the pool, and
    // roots_ keeps it so TearDown can release it.
    root->retain();
    roots_.push_back(root);
    return root;
  }
  // The roots are released before the base class tears the engine down.
  void TearDown() override {
    for (cocos2d::Node* root : roots_) root->release();
    HeadlessEngineTest::TearDown();
  }

  Manager registry;

private:
  std::vector<cocos2d::Node*> roots_;
};

// The registry holds 48 buttons, so the 49th is never added. After the button at index 10 is
// erased, the remaining 47 close up, and a new button lands at index 47.
TEST_F(ButtonRegistryTest, HoldsAtMost48AndTheNextJoinsAfterARemoval) {
  std::vector<std::unique_ptr<SimpleButton>> buttons;
  for (int i = 0; i < 48; ++i) buttons.push_back(std::make_unique<SimpleButton>());
  EXPECT_EQ(registry.count(), 48);
  auto extra = std::make_unique<SimpleButton>();
  EXPECT_EQ(registry.count(), 48);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(registry.button(i), buttons[i].get());

  // The 49th was never registered: deleting it changes nothing.
  extra.reset();
  EXPECT_EQ(registry.count(), 48);
  buttons.erase(buttons.begin() + 10);
  EXPECT_EQ(registry.count(), 47);
  auto late = std::make_unique<SimpleButton>();
  EXPECT_EQ(registry.button(47), late.get());
}

TEST_F(ButtonRegistryTest, RemovalKeepsTheOrderOfTheOthers) {
  auto a = std::make_unique<SimpleButton>();
  auto b = std::make_unique<SimpleButton>();
  auto c = std::make_unique<SimpleButton>();
  a.reset();
  ASSERT_EQ(registry.count(), 2);
  EXPECT_EQ(registry.button(0), b.get());
  EXPECT_EQ(registry.button(1), c.get());
}

TEST_F(ButtonRegistryTest, TheBackKeyWithNoButtonIsRefused) { EXPECT_FALSE(registry.onBackKey()); }

// refuses never gets setEscapeEnable, so it is left untouched while first and second both finish
// their touch. A handled key also leaves first out of the touched state.
TEST_F(ButtonRegistryTest, EveryEscapeEnabledButtonDecides) {
  cocos2d::Node* root = layout({"first", "refuses", "second"});
  SimpleButton first, refuses, second;
  first.init(root, "first");
  refuses.init(root, "refuses");
  second.init(root, "second");
  first.setEscapeEnable(true);
  second.setEscapeEnable(true);
  EXPECT_TRUE(registry.onBackKey());
  EXPECT_TRUE(first.isTouchEnd());
  EXPECT_FALSE(refuses.isTouchEnd());
  EXPECT_TRUE(second.isTouchEnd());
  EXPECT_FALSE(first.isTouched());
}

TEST_F(ButtonRegistryTest, AButtonWhoseWidgetTakesNoTouchRefusesTheKey) {
  cocos2d::Node* root = layout({"b"});
  SimpleButton button;
  button.init(root, "b");
  button.setEscapeEnable(true);
  // Turning touch off after init keeps the escape flag set, yet the registry reports the key as
  // not handled.
  button.widget()->setTouchEnabled(false);
  EXPECT_FALSE(registry.onBackKey());
  EXPECT_FALSE(button.isTouchEnd());
  // Without init there is no widget at all.
  SimpleButton unbound;
  unbound.setEscapeEnable(true);
  EXPECT_FALSE(unbound.onBackKey());
}

}  // namespace
