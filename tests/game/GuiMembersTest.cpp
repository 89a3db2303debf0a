// Every "Module.Gui" member called once through the VM on widgets of a running scene, in states where
// neighbouring members answer differently, compared with the native answer or the effect it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RawptrTable.h"
#include "base/CCIMEDispatcher.h"
#include "bind/module/Namespace.h"
#include "module/gui/SimpleButton.h"
#include "module/gui/SimpleListView.h"
#include "module/gui/SimplePageView.h"
#include "module/gui/SimpleScrollView.h"
#include "module/gui/TextField.h"
#include "support/engine/TouchTest.h"
#include "ui/UIButton.h"
#include "ui/UIListView.h"
#include "ui/UIPageView.h"
#include "ui/UITextField.h"

namespace {

using namespace cocos2d;
using gametest::rawptr::argBool;
using gametest::rawptr::argFloat;
using gametest::rawptr::argInt;
using gametest::rawptr::argObject;
using gametest::rawptr::argText;
using gametest::rawptr::argVec2;
using gametest::Probe;
using gametest::rawptr::Arg;
using gametest::rawptr::Member;
using gametest::rawptr::Table;

// The running 100x100 scene of the widget tests, owned by the VM fixture.
struct Screen : enginesupport::TouchTest {
  // Defining the empty test body lets this gtest fixture be held as a plain member of another
  // fixture. The using declarations make its protected touch, frame and scene helpers callable
  // from GuiMembersTest.
  void TestBody() override {}
  using TouchTest::begin;
  using TouchTest::end;
  using TouchTest::move;
  using TouchTest::runFrames;
  using TouchTest::scene;
  using TouchTest::SetUp;
  using TouchTest::TearDown;
};

// Widgets placed apart, each under a parent of its own (visibility acts on the parent):
//   "Buttons" at (0, 50): the button "Ok" (40x30 centred at (20, 25)) and the node "Row" at (50, 10) holding
//   the button "Pick" (20x10 centred at (10, 10));
//   "Lists" at (0, 0): the list "List" (40x40) of ten 40x10 rows;
//   "Pages" at (45, 0): the page view "Book" (20x20) of three pages;
//   "Scrolls" at (70, 0): the scroll view "Scroll" (20x40 showing 20x120);
//   "Fields" at (60, 80): the field "Note" (20x10 at (25, -30)) and the node "Box" holding the field
//   "Field" (30x14 centred at (20, 8)).
class GuiMembersTest : public gametest::rawptr::TableTest<gametest::BindScriptTest> {
protected:
  // The module is registered with the script core in the constructor, so it is in place before
  // SetUp and before any script is built from the tables.
  GuiMembersTest() { bind::registerModule(*core); }

  void SetUp() override {
    // The scene must exist first, because every parent built below is added straight to
    // screen.scene.
    screen.SetUp();
    // Makes a named node at the given position directly under the scene. The visibility rows act
    // on these parents, so each wrapped widget gets a parent of its own.
    const auto parent = [&](const char* name, float x, float y) {
      Node* node = Node::create();
      node->setName(name);
      node->setPosition(Vec2(x, y));
      screen.scene->addChild(node);
      return node;
    };
    const auto button = [](const char* name, float w, float h, float x, float y) {
      ui::Button* b = ui::Button::create();
      b->setName(name);
      // With content adaptation off, the given size is kept. The hit area is then exactly w by h
      // around the position, instead of following the button's renderer size.
      b->ignoreContentAdaptWithSize(false);
      b->setContentSize(Size(w, h));
      b->setPosition(Vec2(x, y));
      return b;
    };
    buttons = parent("Buttons", 0, 50);
    // In the world, Ok spans x 0..40 and y 60..90, and its centre (20, 75) is where the press rows
    // below touch it.
    ok = button("Ok", 40, 30, 20, 25);
    buttons->addChild(ok);
    // Row sits between Buttons and Pick, so the three-name init reaches Pick through it. With
    // Buttons at (0, 50) and Row at (50, 10), Pick's centre lands at (60, 70) in the world, and
    // Pick spans x 50..70 and y 65..75.
    row = Node::create();
    row->setName("Row");
    row->setPosition(Vec2(50, 10));
    pick = button("Pick", 20, 10, 10, 10);
    row->addChild(pick);
    buttons->addChild(row);

    lists = parent("Lists", 0, 0);
    list = ui::ListView::create();
    list->setName("List");
    list->setContentSize(Size(40, 40));
    // Ten rows 10 high make an inner container 100 high behind the 40-high view, which leaves room
    // for the jump and scroll rows to move between rows.
    for (int i = 0; i < 10; ++i) {
      ui::Layout* item = ui::Layout::create();
      item->setContentSize(Size(40, 10));
      list->pushBackCustomItem(item);
    }
    lists->addChild(list);

    // With three pages of the view's own size, one page shows at a time; the page rows scroll
    // between them and remove the last.
    pages = parent("Pages", 45, 0);
    book = ui::PageView::create();
    book->setName("Book");
    book->setContentSize(Size(20, 20));
    for (int i = 0; i < 3; ++i) {
      ui::Layout* page = ui::Layout::create();
      page->setContentSize(Size(20, 20));
      book->addPage(page);
    }
    pages->addChild(book);

    scrolls = parent("Scrolls", 70, 0);
    scroll = ui::ScrollView::create();
    scroll->setName("Scroll");
    scroll->setContentSize(Size(20, 40));
    // Showing 120 through a 40-high view gives the inner container 80 points of travel, which is
    // why jumpToTop leaves it at y = -80 (40 - 120).
    scroll->setInnerContainerSize(Size(20, 120));
    scrolls->addChild(scroll);

    fields = parent("Fields", 60, 80);
    const auto field = [](const char* name, float w, float h, float x, float y) {
      ui::TextField* f = ui::TextField::create("", "", 12);
      f->setName(name);
      f->ignoreContentAdaptWithSize(false);
      f->setContentSize(Size(w, h));
      f->setPosition(Vec2(x, y));
      return f;
    };
    // Note lands at (85, 50) in the world, away from Field, so the tap at Field's centre reaches
    // only Field.
    note = field("Note", 20, 10, 25, -30);
    fields->addChild(note);
    Node* box = Node::create();
    box->setName("Box");
    // Box sits at the origin of Fields (60, 80), so Field's centre is (80, 88) in the world, where
    // the typing row taps it. Field spans x 65..95 and y 81..95.
    text = field("Field", 30, 14, 20, 8);
    box->addChild(text);
    fields->addChild(box);
    screen.runFrames(1);
  }
  void TearDown() override {
    // The wrappers go before the engine they hold widgets of.
    delete buttonWrapper;
    delete listWrapper;
    delete pageWrapper;
    delete scrollWrapper;
    delete fieldWrapper;
    // The scene is torn down after the wrappers. end only marks the director for purging; the
    // mainLoop call after it carries the purge out.
    screen.TearDown();
    auto* director = Director::getInstance();
    director->end();
    director->mainLoop();
  }

  // Joins each name with + or - using single spaces, e.g. {{"touch", true}, {"enable", false}}
  // gives "touch+ enable-". Every state string compared below is built this way.
  static std::string flags(std::initializer_list<std::pair<const char*, bool>> values) {
    std::string out;
    for (const auto& [name, on] : values) out += std::string(out.empty() ? "" : " ") + name + (on ? "+" : "-");
    return out;
  }
  // Takes the fixture's pointer by reference, so the argument reads the pointer when the row runs
  // rather than copying it when the table is built.
  static Arg node(Node* const& n) {
    return argObject([&n] { return static_cast<const void*>(n); });
  }
  // Compares what the script saw with the native answer.
  template <class Native>
  static std::function<void(const Probe&)> sameBool(Native native) {
    // The native answer is read inside the check, after the script's call, so both see the same
    // state. The probe must hold exactly that one value; a second or absent output fails the row.
    return [native](const Probe& p) { EXPECT_EQ(p.bools, std::vector<bool>{native()}); };
  }
  template <class Native>
  static std::function<void(const Probe&)> sameInt(Native native) {
    return [native](const Probe& p) { EXPECT_EQ(p.ints, std::vector<std::int32_t>{native()}); };
  }
  template <class Native>
  static std::function<void(const Probe&)> sameVec2(Native native) {
    return [native](const Probe& p) {
      const Vec2 v = native();
      // The engine vector is turned into the script's vector type so that the single recorded
      // vector compares exactly.
      EXPECT_EQ(p.vectors, std::vector<zem::Vector2>{zem::Vector2(v.x, v.y)});
    };
  }
  // Expects `state()` to read `after` once the row ran.
  template <class State>
  static std::function<void(const Probe&)> leaves(State state, std::string after) {
    // The probe is ignored; the row passes on its effect alone, compared as a state string.
    return [state, after](const Probe&) { EXPECT_EQ(state(), after); };
  }
  static void type(const std::string& typed) {
    // Feeds the text to the IME dispatcher as typed input. Only a field attached to the keyboard
    // receives it, which the typing row arranges by tapping first.
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(typed.data(), typed.size());
  }

  // The widgets belong to the scene; these pointers are set in SetUp and read by the rows.
  Screen screen;
  Node *buttons = nullptr, *row = nullptr, *lists = nullptr, *pages = nullptr, *scrolls = nullptr,
       *fields = nullptr;
  ui::Button *ok = nullptr, *pick = nullptr;
  ui::ListView* list = nullptr;
  ui::PageView* book = nullptr;
  ui::ScrollView* scroll = nullptr;
  ui::TextField *note = nullptr, *text = nullptr;
  // The wrappers are made with the fixture and freed in TearDown; each table calls its script
  // members on one of these objects.
  module::gui::SimpleButton* buttonWrapper = new module::gui::SimpleButton();
  module::gui::SimpleListView* listWrapper = new module::gui::SimpleListView();
  module::gui::SimplePageView* pageWrapper = new module::gui::SimplePageView();
  module::gui::SimpleScrollView* scrollWrapper = new module::gui::SimpleScrollView();
  module::gui::TextField* fieldWrapper = new module::gui::TextField();
};

TEST_F(GuiMembersTest, EveryMemberThroughTheVm) {
  using module::gui::SimpleButton;
  SimpleButton& b = *buttonWrapper;
  auto& l = *listWrapper;
  auto& pg = *pageWrapper;
  auto& sc = *scrollWrapper;
  auto& tf = *fieldWrapper;
  // made carries the pointer from each New row to the Delete row right after it, so within a table
  // New must run before Delete.
  const void* made = nullptr;
  const auto keepMade = [&](const Probe& p) {
    // New must hand back exactly one pointer, and it must not be null.
    ASSERT_EQ(p.pointers.size(), 1u);
    made = p.pointers[0];
    EXPECT_NE(made, nullptr);
  };
  // Reads made only when the Delete row runs, so it sees the value the New row just stored.
  const auto madeArg = argObject([&] { return made; });
  // Used for rows whose effect no native query can observe.
  const auto nothing = [](const Probe&) {};

  // The button: switches, press flags, the decision sound and its parent's visibility.
  const auto buttonState = [&] {
    // Reads e.g. "touch+ enable+ pressed- end- visible+ se0": the four button flags, the parent's
    // visibility, and the sound kind as a number.
    return flags({{"touch", b.isTouchEnable()}, {"enable", b.isEnable()}, {"pressed", b.isTouched()},
                  {"end", b.isTouchEnd()}, {"visible", buttons->isVisible()}}) +
           " se" + std::to_string(b.seKind());
  };
  // Whether a press on Pick survives a sideways drag beyond the drag distance.
  const auto pressSurvivesDrag = [&] {
    // Pick's world centre is (60, 70). Moving to (69, 70) stays inside its x range 50..70, so only
    // the drag rule can end the press.
    screen.begin(60, 70);
    screen.move(69, 70, 10);
    const bool pressed = b.isTouched();
    screen.end(69, 70, 10);
    // reset clears what the drag left, so the next row starts with no press flags.
    b.reset();
    return pressed;
  };
  // Four bool queries in a state set first: they are asked in three states where they differ pairwise.
  const auto buttonQueries = [&](const std::function<void()>& into) {
    // Builds one row per query. Only the first row gets into as its step before, so the state is
    // set once and all four queries read that same state.
    std::vector<Member> rows;
    const std::pair<const char*, bool (SimpleButton::*)() const> queries[] = {
        {"bool isTouchEnable()const", &SimpleButton::isTouchEnable},
        {"bool isEnable()const", &SimpleButton::isEnable},
        {"bool isTouched()const", &SimpleButton::isTouched},
        {"bool isTouchEnd()const", &SimpleButton::isTouchEnd}};
    for (const auto& query : queries) {
      // The member pointer is copied into the lambda because the queries array is gone by the time
      // the rows run.
      const auto native = query.second;
      rows.push_back({query.first, {}, sameBool([&b, native] { return (b.*native)(); })});
    }
    rows.front().before = into;
    return rows;
  };

  // The list: switches, and where it stands.
  const auto listSwitches = [&] {
    // Row 0's touch flag stands for all rows, which setAllTouchEnable switches together.
    return flags({{"items", list->getItem(0)->isTouchEnabled()}, {"touch", list->isTouchEnabled()},
                  {"bar", list->isScrollBarEnabled()},
                  {"centre", list->getMagneticType() == ui::ListView::MagneticType::CENTER},
                  {"visible", lists->isVisible()}});
  };
  const auto listPlace = [&] {
    // Reads e.g. "10 items, at 5", with " scrolling" added while an automatic scroll is still
    // under way.
    return std::to_string(l.getItemNum()) + " items, at " + std::to_string(l.getCurrentItemIndex()) +
           (list->isAutoScrolling() ? " scrolling" : "");
  };
  const auto pageState = [&] {
    // Page 0's touch flag stands for all pages; the page count and current index follow the flags.
    return flags({{"pages", book->getItem(0)->isTouchEnabled()}, {"touch", book->isTouchEnabled()},
                  {"swallow", book->isSwallowTouches()}, {"visible", pages->isVisible()}}) +
           " " + std::to_string(pg.getPageNum()) + " pages, at " + std::to_string(pg.getCurrentPageIndex()) +
           (book->isAutoScrolling() ? " scrolling" : "");
  };
  const auto scrollState = [&] {
    const Vec2 at = sc.getInnerContainerPosition();
    // The position is cut to whole numbers, so the -30 set in the scroll rows reads as "at 0,-30".
    return flags({{"touch", sc.isTouchEnable()}, {"stable", sc.isStable()}, {"visible", scrolls->isVisible()}}) +
           " at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
  };
  const auto fieldState = [&] {
    // Ends with the engine field's own string in quotes, so the text rows check what the widget
    // actually holds.
    return flags({{"touch", tf.isTouchEnable()}, {"inputted", tf.isImputted()}, {"insert", tf.isInsertText()}}) +
           " \"" + text->getString() + "\"";
  };

  // The rows run in order, and each state string assumes the rows before it; moving a row changes
  // the expectations of the rows after it.
  std::vector<Member> buttonRows = {
      {"void init(const Cocos2d.Node,string,string)", {node(buttons), argText("Row"), argText("Pick")},
       [&](const Probe&) {
         // The three-name init binds Pick, and a sideways drag keeps the press.
         EXPECT_EQ(b.widget(), pick);
         EXPECT_TRUE(pressSurvivesDrag());
       }},
      // Bound by the node "Row" at (50, 60), not by its position (50, 10) nor by the widget.
      {"Cocos2d.Vec2 getWorldPosition()const", {}, sameVec2([&] { return b.getWorldPosition(); })},
      {"Cocos2d.Vec2 getWorldPosition(const ref Cocos2d.Vec2)const", {argVec2(2, 3)},
       sameVec2([&] { return b.getWorldPosition(Vec2(2, 3)); })},
      {"void init(const Cocos2d.Node,string,string,bool)",
       {node(buttons), argText("Row"), argText("Pick"), argBool(true)},
       [&](const Probe&) {
         // With the extra true argument, the same drag drops the press.
         EXPECT_EQ(b.widget(), pick);
         EXPECT_FALSE(pressSurvivesDrag());
       }},
      {"void init(const Cocos2d.Node,string)", {node(buttons), argText("Ok")},
       [&](const Probe&) {
         // The one-name init rebinds the wrapper to Ok. (0, 60) is Ok's lower-left corner: its
         // position (20, 25) less half of 40x30 gives (0, 10), plus Buttons' (0, 50).
         EXPECT_EQ(b.widget(), ok);
         EXPECT_EQ(b.getWorldPosition(), Vec2(0, 60));
       }},
      {"void setTouchEnable(bool)", {argBool(false)}, leaves(buttonState, "touch- enable+ pressed- end- visible+ se0")},
      {"void setTouchEnable(bool,bool)", {argBool(false), argBool(false)},
       leaves(buttonState, "touch- enable- pressed- end- visible+ se0")},
      {"void setTouchEnable(bool)", {argBool(true)}, leaves(buttonState, "touch+ enable+ pressed- end- visible+ se0")},
      {"void setSeSwitch()", {}, leaves(buttonState, "touch+ enable+ pressed- end- visible+ se1")},
      {"void setSeReturn()", {}, leaves(buttonState, "touch+ enable+ pressed- end- visible+ se3")},
      {"void setSeClose()", {}, leaves(buttonState, "touch+ enable+ pressed- end- visible+ se2")},
      {"void setSeNone()", {}, leaves(buttonState, "touch+ enable+ pressed- end- visible+ se4")},
      {"void setSeSelect()", {}, leaves(buttonState, "touch+ enable+ pressed- end- visible+ se0")},
  };
  // Touch off but enabled; pressed; tapped.
  for (const auto& into : std::vector<std::function<void()>>{
           [&] { b.setTouchEnable(false); }, [&] {
             // Second state: touch is on again and Ok is held at its centre (20, 75) without
             // release. The third state releases it there, completing a tap.
             b.setTouchEnable(true);
             screen.begin(20, 75);
           },
           [&] { screen.end(20, 75, 10); }}) {
    // Three states of four queries append twelve rows after the rows above.
    for (Member& query : buttonQueries(into)) buttonRows.push_back(std::move(query));
  }
  // Starts from the completed tap the third query state left.
  const std::vector<Member> buttonTail = {
      // Tapped and pressed again: "update" ends the tap only, "reset" the press too.
      {"void update()", {}, leaves(buttonState, "touch+ enable+ pressed+ end- visible+ se0"),
       [&] { screen.begin(20, 75, 10); }},
      {"void reset()", {}, leaves(buttonState, "touch+ enable+ pressed- end- visible+ se0"),
       [&] {
         // The release completes a tap and a new press starts, so end and pressed are both set.
         // The assert makes sure reset has an end flag to clear.
         screen.end(20, 75, 10);
         screen.begin(20, 75, 10);
         ASSERT_TRUE(b.isTouchEnd());
       }},
      {"void setEscapeEnable(bool)", {argBool(true)},
       [&](const Probe&) {
         // With escape on, the back key is taken, and an update afterwards leaves no press or tap
         // flag set.
         EXPECT_TRUE(b.onBackKey());
         b.update();
         EXPECT_EQ(buttonState(), "touch+ enable+ pressed- end- visible+ se0");
       },
       [&] {
         // Before the row, the pending press is released and cleared by update, and the back key
         // is checked not to be taken while escape is still off.
         screen.end(20, 75, 10);
         b.update();
         EXPECT_FALSE(b.onBackKey());
       }},
      {"void setVisibility(bool)", {argBool(false)}, leaves(buttonState, "touch+ enable+ pressed- end- visible- se0")},
      {"Module.Gui.SimpleButton New()", {}, keepMade},
      {"void Delete(Module.Gui.SimpleButton)", {madeArg}, nothing},
  };
  // The tail follows the twelve query rows, so update's first press lands on top of the tap left
  // by the last query state.
  buttonRows.insert(buttonRows.end(), buttonTail.begin(), buttonTail.end());

  // One table per class. The lambda gives the native object the script calls on, and the rows run
  // against it in the order listed.
  const std::vector<Table> tables = {
      {"Module.Gui.SimpleButton", [&] { return static_cast<const void*>(&b); }, buttonRows},
      {"Module.Gui.SimpleListView",
       [&] { return static_cast<const void*>(&l); },
       {
           {"void init(const Cocos2d.Node,string)", {node(lists), argText("List")},
            [&](const Probe&) { EXPECT_EQ(l.list(), list); }},
           {"void jumpToItem(int)", {argInt(5)}, leaves(listPlace, "10 items, at 5")},
           {"int getCurrentItemIndex()const", {}, sameInt([&] { return l.getCurrentItemIndex(); })},
           {"int getItemNum()const", {}, sameInt([&] { return l.getItemNum(); })},
           {"Cocos2d.Vec2 getInnerContainerPosition()const", {},
            sameVec2([&] { return l.getInnerContainerPosition(); })},
           {"Cocos2d.Vec2 getItemDestination(int)", {argInt(8)}, sameVec2([&] { return l.getItemDestination(8); })},
           {"void scrollToItem(int)", {argInt(7)},
            [&](const Probe&) {
              // Right after the call the index is still 5 and the list is scrolling. The new index
              // shows only once the frames have carried the scroll to item 7.
              EXPECT_EQ(listPlace(), "10 items, at 5 scrolling");
              screen.runFrames(60);
              EXPECT_EQ(listPlace(), "10 items, at 7");
            }},
           {"void scrollToItem(int,float)", {argInt(2), argFloat(0.5f)},
            [&](const Probe&) {
              // The timed scroll back to item 2 has not moved the index yet either; after 16
              // frames the list rests at 2.
              EXPECT_EQ(listPlace(), "10 items, at 7 scrolling");
              screen.runFrames(16);
              EXPECT_EQ(listPlace(), "10 items, at 2");
            }},
           {"void removeItem(int)", {argInt(9)}, leaves(listPlace, "9 items, at 2")},
           {"void update()", {}, leaves(listPlace, "9 items, at 2")},
           // Not pressed while touch is on; then pressed.
           {"bool isTouchEnable()const", {}, sameBool([&] { return l.isTouchEnable(); })},
           {"bool isPressed()const", {}, sameBool([&] { return l.isPressed(); }), [&] { screen.begin(20, 20); }},
           {"void setAllTouchEnable(bool)", {argBool(true)},
            leaves(listSwitches, "items+ touch+ bar+ centre- visible+"), [&] { screen.end(20, 20, 10); }},
           {"void setCenterMagneticEnabled(bool)", {argBool(true)},
            leaves(listSwitches, "items+ touch+ bar+ centre+ visible+")},
           {"void setScrollBarEnabled(bool)", {argBool(false)},
            leaves(listSwitches, "items+ touch+ bar- centre+ visible+")},
           {"void setTouchEnable(bool)", {argBool(false)}, leaves(listSwitches, "items+ touch- bar- centre+ visible+")},
           {"void setVisibility(bool)", {argBool(false)}, leaves(listSwitches, "items+ touch- bar- centre+ visible-")},
           {"Module.Gui.SimpleListView New()", {}, keepMade},
           {"void Delete(Module.Gui.SimpleListView)", {madeArg}, nothing},
       }},
      {"Module.Gui.SimplePageView",
       [&] { return static_cast<const void*>(&pg); },
       {
           {"void init(const Cocos2d.Node,string)", {node(pages), argText("Book")},
            [&](const Probe&) { EXPECT_EQ(pg.page(), book); }},
           {"void scrollToPage(int)", {argInt(1)},
            [&](const Probe&) {
              // While the scroll runs, the current index reads -1; 25 frames later the view rests
              // on page 1. The later page rows start from there.
              EXPECT_EQ(pageState(), "pages- touch+ swallow+ visible+ 3 pages, at -1 scrolling");
              screen.runFrames(25);
              EXPECT_EQ(pageState(), "pages- touch+ swallow+ visible+ 3 pages, at 1");
            }},
           {"int getCurrentPageIndex()const", {}, sameInt([&] { return pg.getCurrentPageIndex(); })},
           {"int getPageNum()const", {}, sameInt([&] { return pg.getPageNum(); })},
           {"void update()", {}, leaves(pageState, "pages- touch+ swallow+ visible+ 3 pages, at 1")},
           {"void removePageAtIndex(int)", {argInt(2)},
            leaves(pageState, "pages- touch+ swallow+ visible+ 2 pages, at 1")},
           {"void setAllTouchEnable(bool)", {argBool(true)},
            leaves(pageState, "pages+ touch+ swallow- visible+ 2 pages, at 1")},
           {"void setTouchEnable(bool)", {argBool(false)},
            leaves(pageState, "pages+ touch- swallow- visible+ 2 pages, at 1")},
           {"bool isTouchEnable()const", {}, sameBool([&] { return pg.isTouchEnable(); })},
           {"void setVisibility(bool)", {argBool(false)},
            leaves(pageState, "pages+ touch- swallow- visible- 2 pages, at 1")},
           {"Module.Gui.SimplePageView New()", {}, keepMade},
           {"void Delete(Module.Gui.SimplePageView)", {madeArg}, nothing},
       }},
      {"Module.Gui.SimpleScrollView",
       [&] { return static_cast<const void*>(&sc); },
       {
           {"void init(const Cocos2d.Node,string)", {node(scrolls), argText("Scroll")},
            [&](const Probe&) { EXPECT_EQ(sc.view(), scroll); }},
           // Moved since the last update: not stable; then still: stable.
           {"void update()", {}, leaves(scrollState, "touch+ stable- visible+ at 0,-30"),
            [&] { scroll->getInnerContainer()->setPosition(Vec2(0, -30)); }},
           {"bool isTouchEnable()const", {}, sameBool([&] { return sc.isTouchEnable(); })},
           {"void update()", {}, leaves(scrollState, "touch+ stable+ visible+ at 0,-30")},
           {"bool isStable()const", {}, sameBool([&] { return sc.isStable(); })},
           {"bool isPressed()const", {}, sameBool([&] { return sc.isPressed(); }), [&] { screen.begin(80, 20); }},
           {"void jumpToTop()", {}, leaves(scrollState, "touch+ stable+ visible+ at 0,-80"),
            [&] { screen.end(80, 20, 10); }},
           {"Cocos2d.Vec2 getInnerContainerPosition()const", {},
            sameVec2([&] { return sc.getInnerContainerPosition(); })},
           {"void setTouchEnable(bool)", {argBool(false)}, leaves(scrollState, "touch- stable+ visible+ at 0,-80")},
           {"void setVisibility(bool)", {argBool(false)}, leaves(scrollState, "touch- stable+ visible- at 0,-80")},
           {"Module.Gui.SimpleScrollView New()", {}, keepMade},
           {"void Delete(Module.Gui.SimpleScrollView)", {madeArg}, nothing},
       }},
      {"Module.Gui.TextField",
       [&] { return static_cast<const void*>(&tf); },
       {
           {"void init(const Cocos2d.Node,string)", {node(fields), argText("Note")},
            [&](const Probe&) { EXPECT_EQ(tf.field(), note); }},
           {"void init(const Cocos2d.Node,string,string)", {node(fields), argText("Box"), argText("Field")},
            [&](const Probe&) { EXPECT_EQ(tf.field(), text); }},
           {"void setText(string)", {argText("abc")}, leaves(fieldState, "touch+ inputted- insert- \"abc\"")},
           {"string text()const", {}, [&](const Probe& p) { EXPECT_EQ(p.texts, std::vector<std::string>{tf.text()}); }},
           {"void clearText()", {}, leaves(fieldState, "touch+ inputted- insert- \"\"")},
           // Typed into: inserted, not yet entered.
           {"bool isInsertText()const", {}, sameBool([&] { return tf.isInsertText(); }),
            [&] {
              // Taps Field at its world centre (80, 88) to attach it to the keyboard, then types q
              // with a frame on each side, since the insert flag appears a frame after typing.
              screen.begin(80, 88);
              screen.end(80, 88, 10);
              screen.runFrames(1);
              type("q");
              screen.runFrames(1);
            }},
           {"bool isImputted()const", {}, sameBool([&] { return tf.isImputted(); })},
           {"void update()", {}, leaves(fieldState, "touch+ inputted- insert+ \"q\"")},
           {"void reset()", {}, leaves(fieldState, "touch+ inputted- insert- \"q\"")},
           {"bool isTouchEnable()const", {}, sameBool([&] { return tf.isTouchEnable(); })},
           {"void setTouchEnable(bool)", {argBool(false)}, leaves(fieldState, "touch- inputted- insert- \"q\"")},
           {"void setPlaceHolder(string,int,int,int,int)", {argText("who?"), argInt(1), argInt(2), argInt(3), argInt(4)},
            [&](const Probe&) {
              // The four numbers arrive in order as the placeholder colour's components.
              EXPECT_EQ(text->getPlaceHolder(), "who?");
              EXPECT_EQ(text->getPlaceHolderColor(), Color4B(1, 2, 3, 4));
            }},
           {"void setTextColor(int,int,int,int)", {argInt(5), argInt(6), argInt(7), argInt(8)},
            [&](const Probe&) {
              // The text colour is set on its own; the placeholder colour from the row before
              // stays unchanged.
              EXPECT_EQ(text->getTextColor(), Color4B(5, 6, 7, 8));
              EXPECT_EQ(text->getPlaceHolderColor(), Color4B(1, 2, 3, 4));
            }},
           {"Module.Gui.TextField New()", {}, keepMade},
           {"void Delete(Module.Gui.TextField)", {madeArg}, nothing},
       }},
  };
  // Runs each table's rows through the VM in the order given, using the module's imports from
  // guiImports.
  runTables(gametest::guiImports(), tables);
}

}  // namespace
