// The script button over a written layout: presses, slides, sideways drags, touch switches, the back key,
// visibility, a row of buttons in a list, and what a freed widget or a deleted button leaves behind.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/CCData.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "module/gui/Manager.h"
#include "module/gui/SimpleButton.h"
#include "module/gui/SimpleListView.h"
#include "snd/Manager.h"
#include "support/audio/KitFixture.h"
#include "support/audio/SoundWriter.h"
#include "support/csb/LayoutWriter.h"
#include "support/engine/TouchTest.h"
#include "ui/UIListView.h"

namespace {

using namespace cocos2d;
using module::gui::Manager;
using module::gui::SimpleButton;
namespace fix = csbsupport;

// The layout: a plain node "Row" holding the button "Ok" (80x60 centred at (50, 60): 10..90 by 30..90),
// the button "Solo" at the root (20x10 at (50, 5)), and a list "List" (100x100) of ten 100x40 panels,
// each with a button "Pick".
fix::Layout guiLayout() {
  // Each button is centred on its `at` point by its 0.5 anchor. Ok at (50, 60), 80x60, spans
  // 10..90 by 30..90, and the size cases below slide against those edges. The list is written
  // hidden. The list test shows it and hides Row, since both cover the points the taps use.
  fix::Layout layout;
  fix::Node ok = fix::button("Ok").sized(80, 60).at(50, 60).anchored(0.5f, 0.5f);
  ok.touchEnabled = true;
  layout.root->add(fix::node("Row").add(ok));
  fix::Node solo = fix::button("Solo").sized(20, 10).at(50, 5).anchored(0.5f, 0.5f);
  solo.touchEnabled = true;
  layout.root->add(solo);
  fix::ListViewOptions listOptions;
  listOptions.directionType = "Vertical";
  fix::Node list = fix::listView("List", listOptions).sized(100, 100);
  list.touchEnabled = true;
  list.visible = false;
  for (int i = 0; i < 10; ++i) {
    // Inside its 100x40 panel, Pick spans 10..90 by 5..35. In row 0, shown at 60..100, that is
    // 65..95, where the list test taps.
    fix::Node pick = fix::button("Pick").sized(80, 30).at(50, 20).anchored(0.5f, 0.5f);
    pick.touchEnabled = true;
    list.add(fix::panel("Row" + std::to_string(i)).sized(100, 40).add(pick));
  }
  layout.root->add(list);
  return layout;
}

// Every test gets a fresh copy of the written layout loaded into the scene. `ok` is the Ok widget
// found through Row, so tests can check the widget's own state next to what SimpleButton reports.
class GuiButtonTest : public enginesupport::TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    // The registry is made before the test body, so any SimpleButton made there has it. It is
    // reset first in TearDown.
    registry_.emplace();
    // The layout is written to bytes and loaded from memory; Data::copy keeps its own copy, so the
    // vector may go after createNode.
    const std::vector<std::uint8_t> bytes = fix::writeLayout(guiLayout());
    Data data;
    data.copy(bytes.data(), ssize_t(bytes.size()));
    root = CSLoader::createNode(data);
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // The cast gives null if Ok is not a ui::Widget, and the assert then ends SetUp.
    ok = dynamic_cast<ui::Widget*>(root->getChildByName("Row")->getChildByName("Ok"));
    ASSERT_NE(ok, nullptr);
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: buttons' registry, then the loader, then the
    // touch fixture's scene.
    registry_.reset();
    CSLoader::destroyInstance();
    TouchTest::TearDown();
  }

  Manager& registry() { return *registry_; }

  std::optional<Manager> registry_;  // made in SetUp: after the sound manager, when a test has one
  Node* root = nullptr;
  ui::Widget* ok = nullptr;
};

// One touch step at a point in scene coordinates, in the same frame as the layout's positions.
struct Step {
  enum Kind { kBegin, kMove, kEnd } kind;
  float x, y;
};

TEST_F(GuiButtonTest, PressesSlidesAndDrags) {
  // The sideways limit is 7/160 inch. At 160 dpi that is 7 points, so 50 -> 58 cancels and 50 ->
  // 57 does not. At 320 dpi it is 14 points, so 8 points stays pressed and 15 points cancels.
  // Moving vertically from 35 to 85 stays inside 30..90 and keeps the press.
  const struct {
    const char* why;
    int dpi;
    bool dragCancel;
    std::vector<Step> steps;
    std::vector<bool> touched;  // isTouched after each step
    bool touchEnd;
  } cases[] = {
      {"tap", 160, false, {{Step::kBegin, 50, 60}, {Step::kEnd, 50, 60}}, {true, false}, true},
      {"slide off, release outside",
       160,
       false,
       {{Step::kBegin, 50, 60}, {Step::kMove, 95, 60}, {Step::kEnd, 95, 60}},
       {true, false, false},
       false},
      {"off and back",
       160,
       false,
       {{Step::kBegin, 50, 60}, {Step::kMove, 50, 95}, {Step::kMove, 50, 80}, {Step::kEnd, 50, 80}},
       {true, false, true, false},
       true},
      {"sideways beyond 7/160 inch",
       160,
       true,
       {{Step::kBegin, 50, 60}, {Step::kMove, 58, 60}, {Step::kEnd, 58, 60}},
       {true, false, false},
       false},
      {"sideways within", 160, true, {{Step::kBegin, 50, 60}, {Step::kMove, 57, 60}, {Step::kEnd, 57, 60}},
       {true, true, false}, true},
      {"beyond and back within",
       160,
       true,
       {{Step::kBegin, 50, 60}, {Step::kMove, 30, 60}, {Step::kMove, 45, 60}, {Step::kEnd, 45, 60}},
       {true, false, true, false},
       true},
      {"8 points at 320 dpi", 320, true, {{Step::kBegin, 50, 60}, {Step::kMove, 58, 60}, {Step::kEnd, 58, 60}},
       {true, true, false}, true},
      {"15 points at 320 dpi", 320, true, {{Step::kBegin, 50, 60}, {Step::kMove, 35, 60}, {Step::kEnd, 35, 60}},
       {true, false, false}, false},
      {"vertical drags never cancel",
       160,
       true,
       {{Step::kBegin, 50, 35}, {Step::kMove, 50, 85}, {Step::kEnd, 50, 85}},
       {true, true, false},
       true},
      {"without dragCancel sideways is a slide", 160, false,
       {{Step::kBegin, 50, 60}, {Step::kMove, 80, 60}, {Step::kEnd, 80, 60}}, {true, true, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The density is set before the button is bound and touched, so each case's limit follows its
    // own dpi.
    Device::setDPI(c.dpi);
    SimpleButton button;
    // A new button each case, so no flag from an earlier case carries over.
    button.init(root, "Row", "Ok", c.dragCancel);
    ASSERT_EQ(button.widget(), ok);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (s.kind == Step::kBegin) begin(s.x, s.y);
      if (s.kind == Step::kMove) move(s.x, s.y, 10);
      if (s.kind == Step::kEnd) end(s.x, s.y, 10);
      EXPECT_EQ(button.isTouched(), c.touched[i]) << "after step " << i;
    }
    // isTouchEnd stays set after the release until update clears it, which the last check proves.
    EXPECT_EQ(button.isTouchEnd(), c.touchEnd);
    button.update();
    EXPECT_FALSE(button.isTouchEnd());
  }
}

// An unbound button answers false and the zero vector, and its setters are called with nothing
// bound.
TEST_F(GuiButtonTest, BindingAndSwitches) {
  SimpleButton button;
  EXPECT_FALSE(button.isTouchEnable()) << "unbound";
  EXPECT_FALSE(button.isEnable());
  EXPECT_EQ(button.getWorldPosition(), Vec2::ZERO);
  button.reset();
  button.setTouchEnable(false);
  button.setVisibility(false);

  button.init(root, "Row", "Ok", true);
  EXPECT_FALSE(ok->isSwallowTouches());
  // The world position is taken from the node Row, not from the widget Ok. Row sits at the origin,
  // so a point maps to itself.
  EXPECT_EQ(button.getWorldPosition(), Vec2::ZERO) << "the node is the plain \"Row\" at the origin";
  EXPECT_EQ(button.getWorldPosition(Vec2(3, 4)), Vec2(3, 4));
  button.init(root, "Row", "Missing");
  EXPECT_EQ(button.widget(), nullptr) << "a failed init leaves the button unbound";
  // dragCancel is not passed here, yet the 20-point sideways move from 50 to 70 below still
  // cancels the press.
  button.init(root, "Row", "Ok");
  begin(50, 60);
  move(70, 60, 10);
  EXPECT_FALSE(button.isTouched()) << "a second init keeps dragCancel";
  end(70, 60, 10);

  // Off keeps the normal look; off with keepEnabled false shows the disabled one. Both clear the flags.
  begin(50, 60);
  end(50, 60);
  ASSERT_TRUE(button.isTouchEnd());
  button.setTouchEnable(false);
  EXPECT_FALSE(button.isTouchEnable());
  EXPECT_TRUE(button.isEnable());
  EXPECT_TRUE(ok->isBright());
  EXPECT_FALSE(button.isTouchEnd());
  begin(50, 60);
  EXPECT_FALSE(button.isTouched());
  end(50, 60);
  // The second argument false turns off keepEnabled, which the disabled look below follows.
  button.setTouchEnable(false, false);
  EXPECT_FALSE(button.isEnable());
  EXPECT_FALSE(ok->isBright());
  // Turning touch back on makes a new listener, checked below not to swallow touches.
  button.setTouchEnable(true);
  EXPECT_TRUE(button.isTouchEnable());
  EXPECT_TRUE(button.isEnable());
  EXPECT_FALSE(ok->isSwallowTouches()) << "the new listener does not swallow either";

  // One name: the widget is the root's child, so its visibility is the root's.
  SimpleButton solo;
  solo.init(root, "Solo");
  ASSERT_NE(solo.widget(), nullptr);
  solo.setVisibility(false);
  EXPECT_FALSE(root->isVisible());
  solo.setVisibility(true);
  button.setVisibility(false);
  EXPECT_FALSE(root->getChildByName("Row")->isVisible());
  EXPECT_TRUE(root->isVisible());

  SimpleButton nested;
  nested.init(root, "Ok");
  EXPECT_EQ(nested.widget(), nullptr) << "\"Ok\" is no direct child of the root";
}

// onBackKey answers true when a button decided. Only an escape-enabled button that takes touches
// is decided by it, and the decision sets isTouchEnd without a press.
TEST_F(GuiButtonTest, TheBackKeyDecidesEscapeEnabledTouchableButtons) {
  SimpleButton ok1, solo;
  ok1.init(root, "Row", "Ok");
  solo.init(root, "Solo");
  ok1.setEscapeEnable(true);
  EXPECT_TRUE(registry().onBackKey());
  EXPECT_TRUE(ok1.isTouchEnd());
  EXPECT_FALSE(ok1.isTouched()) << "a decision without a press";
  EXPECT_FALSE(solo.isTouchEnd());
  solo.setEscapeEnable(true);
  ok1.setTouchEnable(false);
  // The update clears ok1's earlier decision, so the next check sees only the second back key.
  ok1.update();
  EXPECT_TRUE(registry().onBackKey());
  EXPECT_FALSE(ok1.isTouchEnd());
  EXPECT_TRUE(solo.isTouchEnd());
}

// The rows' buttons in the list: a tap decides; a drag scrolls the list and never decides.
TEST_F(GuiButtonTest, AButtonRowInAList) {
  // Row is hidden so Ok takes no touch over the list's area.
  root->getChildByName("Row")->setVisible(false);
  auto* list = dynamic_cast<ui::ListView*>(root->getChildByName("List"));
  ASSERT_NE(list, nullptr);
  list->setVisible(true);
  module::gui::SimpleListView wrapper;
  wrapper.init(root, "List");
  // refreshView lays the rows out before any touch, so row 0 is where the tap expects it.
  list->refreshView();
  SimpleButton pick;
  pick.init(list, "Row0", "Pick", true);  // names are looked up one level down
  ASSERT_NE(pick.widget(), nullptr);
  begin(50, 80);  // row 0 shows at 60..100, its button at 65..95
  end(50, 80, 10);
  EXPECT_TRUE(pick.isTouchEnd());
  pick.update();

  begin(50, 80);
  // A 19-point vertical drag inside the button moves the list. The list takes the touch from the
  // button, so the button is no longer touched and its release decides nothing.
  move(50, 90, 10);
  move(50, 99, 10);
  EXPECT_FALSE(pick.isTouched());
  EXPECT_TRUE(wrapper.isPressed());
  end(50, 99, 10);
  EXPECT_FALSE(pick.isTouchEnd());
  // Ten 40-point rows make 400 points of content in a 100-point view, so the top shows at y =
  // -300. A drag upward lifts the container above that.
  EXPECT_GT(wrapper.getInnerContainerPosition().y, -300);
}

// The button holds its widget and node: the layout can go first. A deleted button's handler stays on the
// widget and does nothing.
TEST_F(GuiButtonTest, FreedLayoutsAndDeletedButtons) {
  auto button = std::make_unique<SimpleButton>();
  button->init(root, "Row", "Ok");
  // Removing the root and draining the pool leaves the layout held only by the button.
  root->removeFromParent();
  drainPool();
  button->setTouchEnable(false, false);
  EXPECT_FALSE(button->isEnable());
  // Row sat at the origin, so (1, 1) comes back unchanged after the layout left the scene.
  EXPECT_EQ(button->getWorldPosition(Vec2(1, 1)), Vec2(1, 1));
  button.reset();

  Node* again = nullptr;
  {
    // A second copy of the layout is loaded inside a block, so its bytes and Data are gone before
    // the button binds.
    const std::vector<std::uint8_t> bytes = fix::writeLayout(guiLayout());
    Data data;
    data.copy(bytes.data(), ssize_t(bytes.size()));
    again = CSLoader::createNode(data);
  }
  scene->addChild(again);
  auto gone = std::make_unique<SimpleButton>();
  gone->init(again, "Row", "Ok");
  gone.reset();
  // After the button is deleted, the registry counts no buttons. The touch that follows reaches
  // only the handler left on the widget.
  EXPECT_EQ(registry().count(), 0);
  begin(50, 60);
  end(50, 60);
}

// The registry plays the buttons' sounds: each sound of this bank lasts one update at its own level, so
// the update after each step tells which sound that step played.
class GuiButtonSoundTest : public GuiButtonTest {
protected:
  void SetUp() override {
    // The bank is written into the folder and the sound manager made before the base SetUp makes
    // the registry. Teardown undoes them in reverse.
    folder_.emplace();
    std::vector<std::pair<std::string, std::int16_t>> levels;
    for (std::size_t i = 0; i < std::size(kSounds); ++i) levels.emplace_back(kSounds[i], std::int16_t(1000 * (i + 1)));
    folder_->write("sound/Bank.ckb", audiosupport::constantBank(levels, audiosupport::kUpdateFrames).bytes);
    sound_ = std::make_unique<snd::Manager>();
    GuiButtonTest::SetUp();
  }
  void TearDown() override {
    GuiButtonTest::TearDown();
    sound_.reset();
    folder_.reset();
  }

  // The sound of the next update, by name; "" for silence.
  std::string heard() {
    // heard advances the sound by one update and reads the last captured left sample. A level
    // within 50 of 1000 * (i + 1) names sound i, so 2980 gives Button_Decision. Below 1 counts as
    // silence, and any other level is "?".
    sound_->update();
    const float level = audiosupport::capturedLeft(audiosupport::capturedFrames() - 1);
    for (std::size_t i = 0; i < std::size(kSounds); ++i)
      if (std::fabs(level - 1000.0f * float(i + 1)) < 50) return kSounds[i];
    return std::fabs(level) < 1 ? "" : "?";
  }

  static constexpr const char* kSounds[] = {"Button_Touch", "Button_Out",   "Button_Decision",
                                            "System_Select", "Window_Close", "Return_Page"};

private:
  std::optional<audiosupport::ResourceFolder> folder_;
  std::unique_ptr<snd::Manager> sound_;
};

TEST_F(GuiButtonSoundTest, SoundsOfEachStep) {
  // Unset fields mean a touch at Ok's centre with no sound expected. A back-key step uses no
  // coordinates.
  struct Step {
    enum Kind { kBegin, kMove, kEnd, kCancel, kBack } kind;
    float x = 50, y = 60;
    const char* sound = "";
  };
  const struct {
    const char* why;
    // Sets which sound the decision plays. The empty function leaves the button's own choice,
    // which these cases expect to be Button_Decision.
    void (*kind)(SimpleButton&);
    std::vector<Step> steps;
  } cases[] = {
      {"tap", [](SimpleButton& b) { b.setSeSelect(); },
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kEnd, 50, 60, "Button_Decision"}}},
      {"switch", [](SimpleButton& b) { b.setSeSwitch(); },
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kEnd, 50, 60, "System_Select"}}},
      {"close", [](SimpleButton& b) { b.setSeClose(); },
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kEnd, 50, 60, "Window_Close"}}},
      {"return", [](SimpleButton& b) { b.setSeReturn(); },
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kEnd, 50, 60, "Return_Page"}}},
      {"none", [](SimpleButton& b) { b.setSeNone(); },
       {{Step::kBegin, 50, 60}, {Step::kCancel, 50, 60}, {Step::kBegin, 50, 60}, {Step::kEnd, 50, 60}, {Step::kBack}}},
      {"slide off and release outside", [](SimpleButton&) {},
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kMove, 95, 60}, {Step::kEnd, 95, 60}}},
      {"off and back", [](SimpleButton&) {},
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kMove, 95, 60}, {Step::kMove, 50, 60},
        {Step::kEnd, 50, 60, "Button_Decision"}}},
      {"dragged sideways", [](SimpleButton&) {},
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kMove, 65, 60}, {Step::kEnd, 65, 60}}},
      {"cancelled while pressed", [](SimpleButton&) {},
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kCancel, 50, 60, "Button_Out"}}},
      {"cancelled after sliding off", [](SimpleButton&) {},
       {{Step::kBegin, 50, 60, "Button_Touch"}, {Step::kMove, 95, 60}, {Step::kCancel, 95, 60}}},
      {"back key", [](SimpleButton&) {}, {{Step::kBack, 0, 0, "Button_Decision"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SimpleButton button;
    button.init(root, "Row", "Ok", true);
    // Escape is enabled on every case, so a back-key step decides, unless setSeNone stops its
    // sound.
    button.setEscapeEnable(true);
    c.kind(button);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      switch (s.kind) {
        case Step::kBegin: begin(s.x, s.y); break;
        case Step::kMove: move(s.x, s.y, 10); break;
        case Step::kEnd: end(s.x, s.y, 10); break;
        case Step::kCancel: cancel(s.x, s.y, 10); break;
        case Step::kBack: registry().onBackKey(); break;
      }
      // heard runs after every step, silent ones included, so a sound played by one step cannot be
      // credited to the next.
      EXPECT_EQ(heard(), s.sound) << "step " << i;
    }
  }
}

}  // namespace
