// Widget touch handling: claiming, the highlight following the finger, ended versus cancelled, swallowing,
// and the button's pressed and disabled looks.

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventListenerTouch.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"
#include "ui/UIButton.h"
#include "ui/UILayout.h"
#include "ui/UIScale9Sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;
using ui::Button;
using ui::Layout;
using ui::Widget;
using Journal = std::vector<std::string>;

// Maps each touch phase to the word the journal records; any value outside the four named phases
// yields "?".
const char* phaseName(Widget::TouchEventType type) {
  switch (type) {
    case Widget::TouchEventType::BEGAN: return "began";
    case Widget::TouchEventType::MOVED: return "moved";
    case Widget::TouchEventType::ENDED: return "ended";
    case Widget::TouchEventType::CANCELED: return "canceled";
  }
  return "?";
}

// A running scene in a 100x100 view with a 40x40 button centred at (50, 50): it covers 30..70 both ways.
class UIWidgetTouchTest : public enginesupport::HeadlessEngineTest {
 protected:
  // The view goes to the director before the scene runs, and one frame is run after runWithScene
  // so the director has switched to the scene before the button is added and touches are sent.
  void SetUp() override {
    HeadlessEngineTest::SetUp();
    view = enginesupport::HeadlessView::create(100, 100);
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
    scene = Scene::create();
    director()->runWithScene(scene);
    runFrames(1);
    button = makeButton(scene);
  }

  // Without ignoreContentAdaptWithSize(false) the 40x40 content size would not hold. With the
  // centre at (50, 50) the button covers 30..70 on both axes.
  Button* makeButton(Node* parent) {
    Button* b = Button::create();
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(40, 40));
    b->setPosition(Vec2(50, 50));
    b->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
      auto* widget = static_cast<Widget*>(sender);
      // Records the phase with the highlight state at the moment of the callback. For example,
      // "ended dark" shows the highlight is already cleared when ENDED arrives, and the click
      // listener's "click" follows it.
      journal.push_back(std::string(phaseName(type)) + (widget->isHighlighted() ? " lit" : " dark"));
    });
    b->addClickEventListener([this](Ref*) { journal.push_back("click"); });
    parent->addChild(b);
    return b;
  }

  // One touch (id 1) at a point given in GL coordinates (the view's y runs downwards).
  void touch(void (GLView::*handler)(int, std::intptr_t[], float[], float[]), float x, float y) {
    // Every call uses the same id, so begin, move and end act on one touch.
    std::intptr_t id = 1;
    // Flips y into view coordinates: GL (69, 31) is sent as (69, 69). This holds only because
    // frame and design resolution are both 100x100.
    float xs[] = {x}, ys[] = {100 - y};
    (view->*handler)(1, &id, xs, ys);
  }
  // Each wrapper feeds one touch through the matching GLView handler, as the platform would.
  void begin(float x, float y) { touch(&GLView::handleTouchesBegin, x, y); }
  void move(float x, float y) { touch(&GLView::handleTouchesMove, x, y); }
  void end(float x, float y) { touch(&GLView::handleTouchesEnd, x, y); }
  void cancel(float x, float y) { touch(&GLView::handleTouchesCancel, x, y); }

  enginesupport::HeadlessView* view = nullptr;
  Scene* scene = nullptr;
  Button* button = nullptr;
  Journal journal;
};

// (90, 60) lies outside the 30..70 box on x, and (69, 31) lies just inside it. A release inside
// gives "ended" followed by "click".
TEST_F(UIWidgetTouchTest, HighlightFollowsTheFingerAndARelease) {
  begin(50, 50);
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_EQ(button->getTouchBeganPosition(), Vec2(50, 50));
  move(90, 60);  // out
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->getTouchMovePosition(), Vec2(90, 60));
  move(69, 31);  // back in, near the corner
  EXPECT_TRUE(button->isHighlighted());
  end(69, 31);
  EXPECT_FALSE(button->isHighlighted());
  EXPECT_EQ(button->getTouchEndPosition(), Vec2(69, 31));
  EXPECT_EQ(journal, (Journal{"began lit", "moved dark", "moved lit", "ended dark", "click"}));
}

// Leaving the box and releasing there reports "canceled" rather than "ended", and no click
// follows.
TEST_F(UIWidgetTouchTest, EndedOutsideOrCancelledIsCanceled) {
  begin(40, 40);
  move(10, 10);
  end(10, 10);
  EXPECT_EQ(journal, (Journal{"began lit", "moved dark", "canceled dark"}));

  journal.clear();
  begin(40, 40);
  cancel(40, 40);  // the system takes the touch away, even inside
  EXPECT_EQ(journal, (Journal{"began lit", "canceled dark"}));
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(UIWidgetTouchTest, TouchesItDoesNotClaim) {
  const struct {
    const char* why;
    void (*setUp)(Button* button, Layout* holder);
    float x, y;
    // Cases that give no value expect the touch not to be claimed.
    bool claimed = false;
  } cases[] = {
      {"inside (control)", [](Button*, Layout*) {}, 50, 50, true},
      {"inside, outside the layout (control)", [](Button*, Layout*) {}, 65, 65, true},
      {"outside", [](Button*, Layout*) {}, 80, 50},
      {"touch off", [](Button* b, Layout*) { b->setTouchEnabled(false); }, 50, 50},
      {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }, 50, 50},
      {"invisible", [](Button* b, Layout*) { b->setVisible(false); }, 50, 50},
      {"disabled widget ancestor", [](Button*, Layout* h) { h->setEnabled(false); }, 50, 50},
      {"invisible ancestor", [](Button*, Layout* h) { h->getParent()->setVisible(false); }, 50, 50},
      {"clipped by an ancestor", [](Button*, Layout* h) { h->setClippingEnabled(true); }, 65, 65},
  };
  // Each case builds a new holder tree with a new button, so settings from one case do not carry
  // into the next. The point (65, 65) is inside the button but outside the 60x60 layout, so only
  // the clipping case should refuse it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The button inside a 60x60 layout (from 0 to 60 both ways) inside a plain node.
    Node* holderParent = Node::create();
    scene->addChild(holderParent);
    Layout* holder = Layout::create();
    holder->setContentSize(Size(60, 60));
    holderParent->addChild(holder);
    button->removeFromParent();
    button = makeButton(holder);
    c.setUp(button, holder);
    journal.clear();
    begin(c.x, c.y);
    EXPECT_EQ(button->isHighlighted(), c.claimed);
    end(c.x, c.y);
    EXPECT_EQ(journal, c.claimed ? (Journal{"began lit", "ended dark", "click"}) : Journal{});
    // Removing the plain node also takes the layout and button out of the scene before the next
    // case.
    holderParent->removeFromParent();
  }
}

// A widget swallows the touches it claims unless told otherwise; switching touch on again swallows anew.
TEST_F(UIWidgetTouchTest, SwallowingHidesClaimedTouchesFromListenersBehind) {
  // Counts the touches that reach the listener. It returns false, so it never claims a touch
  // itself. Fixed priority 1 places it after scene-graph listeners such as the button's.
  int behind = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) { return ++behind, false; };
  director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

  EXPECT_TRUE(button->isSwallowTouches());
  begin(50, 50);
  end(50, 50);
  EXPECT_EQ(behind, 0);

  button->setSwallowTouches(false);
  begin(50, 50);
  end(50, 50);
  EXPECT_EQ(behind, 1);

  // Switching touch off clears swallowing, and switching it on sets swallowing again, whatever
  // setSwallowTouches said before.
  button->setTouchEnabled(false);
  EXPECT_FALSE(button->isSwallowTouches());
  button->setTouchEnabled(true);
  EXPECT_TRUE(button->isSwallowTouches());
  begin(50, 50);
  end(50, 50);
  EXPECT_EQ(behind, 1);
  // (10, 10) is outside the button, so the button never claims that touch and it reaches the
  // listener.
  begin(10, 10);  // not the button's: passes on
  end(10, 10);
  EXPECT_EQ(behind, 2);
}

// Without a pressed image the pressed look zooms the normal one; disabled drops the highlight look.
TEST_F(UIWidgetTouchTest, ButtonPressedAndDisabledLooks) {
  // With no pressed image, a press scales the normal renderer to 1.1. Moving out restores 1.0, and
  // moving back in scales it again.
  ui::Scale9Sprite* normal = button->getRendererNormal();
  begin(50, 50);
  EXPECT_FLOAT_EQ(normal->getScaleX(), 1.1f);
  EXPECT_TRUE(normal->isVisible());
  move(0, 0);
  EXPECT_FLOAT_EQ(normal->getScaleX(), 1.0f);
  move(50, 50);
  EXPECT_FLOAT_EQ(normal->getScaleX(), 1.1f);
  // Disabling mid-press drops the zoom at once, yet the claimed touch still finishes with "ended"
  // and "click".
  button->setEnabled(false);
  EXPECT_FALSE(button->isBright());
  EXPECT_FLOAT_EQ(normal->getScaleX(), 1.0f);
  end(50, 50);
  EXPECT_EQ(journal, (Journal{"began lit", "moved dark", "moved lit", "ended dark", "click"}))
      << "a touch already claimed still ends normally";

  journal.clear();
  // A disabled button claims no new touch, so the journal stays empty.
  begin(50, 50);
  end(50, 50);
  EXPECT_EQ(journal, Journal{});
  button->setEnabled(true);
  EXPECT_TRUE(button->isBright());
  begin(50, 50);
  EXPECT_EQ(journal, Journal{"began lit"});
}

}  // namespace
