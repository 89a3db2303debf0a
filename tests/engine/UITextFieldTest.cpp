// Text field: attaching by touch, typed text through the input-method dispatcher, and the events that
// reach the callback one scheduler tick later.

#include "2d/CCLabel.h"
#include "base/CCIMEDispatcher.h"
#include "support/engine/TouchTest.h"
#include "ui/UITextField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;
using ui::TextField;
using Events = std::vector<std::string>;

const char* eventName(TextField::EventType type) {
  switch (type) {
    case TextField::EventType::ATTACH_WITH_IME: return "attach";
    case TextField::EventType::DETACH_WITH_IME: return "detach";
    case TextField::EventType::INSERT_TEXT: return "insert";
    case TextField::EventType::DELETE_BACKWARD: return "delete";
  }
  return "?";
}

// A view that records the keyboard state the fields ask for.
class KeyboardView : public enginesupport::HeadlessView {
 public:
  void setIMEKeyboardState(bool open) override { keyboardOpen = open; }
  bool keyboardOpen = false;
};

class UITextFieldTest : public enginesupport::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    keyboard = new KeyboardView();
    keyboard->setFrameSize(100, 100);
    keyboard->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL);
    keyboard->autorelease();
    director()->setOpenGLView(keyboard);
    view = keyboard;
    first = makeField("first", 75);
    second = makeField("second", 25);
  }

  public:
  // A 80x30 field centred at (50, y), recording its events with its name.
  TextField* makeField(const std::string& name, float y) {
    TextField* field = TextField::create("type here", "", 12);
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(Size(80, 30));
    field->setPosition(Vec2(50, y));
    field->addEventListener([this, name](Ref*, TextField::EventType type) {
      events.push_back(name + " " + eventName(type));
    });
    scene->addChild(field);
    return field;
  }

  void tap(float x, float y) {
    begin(x, y);
    end(x, y);
  }
  static void type(const std::string& text) {
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
  }
  static void backspace() { IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }
  static void escape() { IMEDispatcher::sharedDispatcher()->dispatchControlKey(EventKeyboard::KeyCode::KEY_ESCAPE); }
  // The events of the next tick.
  Events tick() {
    events.clear();
    runFrames(1);
    return events;
  }

  KeyboardView* keyboard = nullptr;
  TextField* first = nullptr;
  TextField* second = nullptr;
  Events events;
};

TEST_F(UITextFieldTest, Defaults) {
  EXPECT_EQ(first->getPlaceHolderColor(), Color4B(127, 127, 127, 255));
  EXPECT_EQ(first->getTextColor(), Color4B(255, 255, 255, 255));
  EXPECT_TRUE(first->isTouchEnabled());
  EXPECT_EQ(first->getTextRenderer()->getString(), "type here");
  EXPECT_EQ(first->getTextRenderer()->getTextColor(), Color4B(127, 127, 127, 255));
  first->setString("abc");
  EXPECT_EQ(first->getTextRenderer()->getString(), "abc");
  EXPECT_EQ(first->getTextRenderer()->getTextColor(), Color4B::WHITE);
  first->setPasswordEnabled(true);
  EXPECT_EQ(first->getTextRenderer()->getString(), "\u2022\u2022\u2022");
  first->setPasswordStyleText("*");
  EXPECT_EQ(first->getTextRenderer()->getString(), "***");
  EXPECT_EQ(first->getString(), "abc");
}

// Each step and the events the next tick delivers.
TEST_F(UITextFieldTest, EventsArriveOneTickLate) {
  const struct {
    const char* step;
    void (*act)(UITextFieldTest*);
    Events now;    // delivered at once (never)
    Events later;  // on the next tick
    const char* text;
  } steps[] = {
      {"tap the first", [](UITextFieldTest* t) { t->tap(50, 75); }, {}, {"first attach"}, ""},
      {"type", [](UITextFieldTest*) { type("h\xC3\xA9"); }, {}, {"first insert"}, "h\xC3\xA9"},
      {"delete", [](UITextFieldTest*) { backspace(); }, {}, {"first delete"}, "h"},
      {"type and delete in one tick", [](UITextFieldTest*) { type("ey"), backspace(), type("llo"); },
       {}, {"first delete", "first insert"}, "hello"},
      {"tap it again", [](UITextFieldTest* t) { t->tap(50, 75); }, {}, {}, "hello"},
      {"the second", [](UITextFieldTest* t) { t->tap(50, 25); }, {}, {"first detach", "second attach"}, "hello"},
      {"return", [](UITextFieldTest*) { type("ok\n"); }, {}, {"second detach", "second insert"}, "hello"},
      {"typing while detached", [](UITextFieldTest*) { type("x"); }, {}, {}, "hello"},
      {"tap, escape", [](UITextFieldTest* t) { t->tap(50, 25), escape(); }, {}, {"second detach", "second attach"}, "hello"},
      {"tap, tap outside", [](UITextFieldTest* t) { t->tap(50, 75), t->tap(95, 50); }, {},
       {"first detach", "first attach"}, "hello"},
      {"delete on an empty field", [](UITextFieldTest* t) { t->tap(50, 25), backspace(), backspace(), backspace(); }, {},
       {"second attach", "second delete"}, "hello"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    events.clear();
    s.act(this);
    EXPECT_EQ(events, s.now);
    EXPECT_EQ(tick(), s.later);
    EXPECT_EQ(first->getString(), s.text);
  }
  EXPECT_EQ(second->getString(), "");
  EXPECT_TRUE(second->isAttachedWithIME());
  EXPECT_TRUE(keyboard->keyboardOpen);
  second->detachWithIME();
  EXPECT_FALSE(keyboard->keyboardOpen);
  EXPECT_EQ(second->getStringLength(), 0);
}

// The maximum counts UTF-8 characters: input beyond it is cut, a full field takes nothing, setString cuts.
TEST_F(UITextFieldTest, MaxLength) {
  first->setMaxLengthEnabled(true);
  first->setMaxLength(3);
  tap(50, 75);
  tick();
  type("\xC3\xA9\xC3\xA9");
  EXPECT_EQ(tick(), Events{"first insert"});
  type("abc");
  EXPECT_EQ(first->getString(), "\xC3\xA9\xC3\xA9" "a");
  EXPECT_EQ(tick(), Events{"first insert"});
  type("z");
  EXPECT_EQ(tick(), Events{}) << "full";
  first->setString("12345");
  EXPECT_EQ(first->getString(), "123");
  first->setMaxLength(2);
  EXPECT_EQ(first->getString(), "12");
  EXPECT_EQ(first->getStringLength(), 2);
}

// A field that goes while attached leaves nothing behind in the dispatcher.
TEST_F(UITextFieldTest, AFieldFreedWhileAttached) {
  tap(50, 25);
  ASSERT_TRUE(second->isAttachedWithIME());
  second->removeFromParent();
  drainPool();
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
  EXPECT_FALSE(keyboard->keyboardOpen);
  type("x");
  backspace();
  tap(50, 75);
  EXPECT_EQ(tick(), Events{"first attach"});
}

}  // namespace

// The size goes to the font in use: a font file stays the font; a system font name (the device's, no
// file here) is not looked for again, and neither it nor the label's own default is reported missing.
TEST_F(UITextFieldTest, FontSizeKeepsTheFontAndSystemFontsAreNoMissingFiles) {
  constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  testing::internal::CaptureStdout();
  TextField* field = TextField::create();
  field->setFontSize(30);
  field->setString("abc");
  const Size systemSize = field->getTextRenderer()->getContentSize();
  field->setFontName(kFont);
  field->setFontSize(40);
  const Size fileSize = field->getTextRenderer()->getContentSize();
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log.find("No file found"), std::string::npos) << log;
  EXPECT_EQ(field->getTextRenderer()->getLabelType(), Label::LabelType::TTF);
  EXPECT_EQ(field->getTextRenderer()->getTTFConfig().fontFilePath, kFont);
  EXPECT_EQ(field->getTextRenderer()->getTTFConfig().fontSize, 40);
  EXPECT_GT(fileSize.height, systemSize.height);
}
