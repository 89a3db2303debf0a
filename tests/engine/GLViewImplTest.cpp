/*
 * Drives the SDL-backed GLViewImpl headlessly. SetUp picks SDL's offscreen driver, fixes the
 * context attributes, creates a 100 x 160 view, gives it a 50 x 50 SHOW_ALL design and hands it to
 * the Director. Each test pushes synthetic SDL events onto SDL's queue, calls pollEvents once, and
 * compares what listeners, an input-method delegate or an Application subclass recorded; the order
 * of the pushes is the order checked. TearDown ends the Director and runs one more mainLoop so the
 * view is purged, then drops the test's own reference.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventKeyboard.h"
#include "base/CCEventListenerKeyboard.h"
#include "base/CCEventListenerTouch.h"
#include "base/CCIMEDelegate.h"
#include "base/CCIMEDispatcher.h"
#include "base/CCTouch.h"
#include "platform/CCApplication.h"
#include "platform/CCGLViewImpl.h"
#include "renderer/CCRenderer.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;

// Records the lifecycle calls the view makes when focus changes. The focus test builds one on the
// stack and expects the view's focus handling to reach it.
class RecordingApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
  std::vector<std::string> calls;
};

// A 100 x 160 headless frame showing a 50 x 50 design area (SHOW_ALL: scale 2, bars of 30 pixels).
class GLViewImplTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    glsupport::useSingleThreadedRasteriser();
    // Set before createWithRect so the context is made with them: 8 bits each of red, green, blue
    // and alpha, 24 depth bits, 8 stencil bits.
    GLContextAttrs attrs = {8, 8, 8, 8, 24, 8};
    GLView::setGLContextAttrs(attrs);
    view = GLViewImpl::createWithRect("view test", Rect(0, 0, 100, 160));
    // When no context can be made, view stays null, which also makes TearDown return at once.
    if (!view) GTEST_SKIP() << "no OpenGL ES 2.0 context available";
    glsupport::pinGLDrivers();
    // The extra reference keeps the view alive through the Director's loop. It is given back in
    // TearDown, or by a test that clears view itself.
    view->retain();
    view->setDesignResolutionSize(50, 50, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);
  }

  void TearDown() override {
    if (!view) return;
    Director::getInstance()->end();
    Director::getInstance()->mainLoop();
    view->release();
  }

  // SDL_PushEvent returns 1 once the event is queued. A failed assertion only returns from this
  // helper; the test is marked failed but goes on.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    // Motion and button events keep x and y in different members of the SDL_Event union, so the
    // type decides which one is filled. Button events are always the left button.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }

  GLViewImpl* view = nullptr;
};

TEST_F(GLViewImplTest, DrawsTheDesignAreaIntoTheViewport) {
  auto* director = Director::getInstance();
  ASSERT_NE(director->getRenderer(), nullptr);
  EXPECT_EQ(director->getWinSize().width, 50.0f);
  EXPECT_EQ(view->getFrameSize().height, 160.0f);

  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::create();
  // A 10 x 10 design square at the design origin. At scale 2 it covers frame pixels x 0 to 19 and
  // y 30 to 49, where 30 is the height of the bar under the viewport.
  sprite->setTextureRect(Rect(0, 0, 10, 10));
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setColor(Color3B(0, 255, 0));
  scene->addChild(sprite);
  director->runWithScene(scene);
  director->mainLoop();
  // The offscreen surface keeps its pixels across the swap.
  Pixels pixels = Pixels::read(0, 0, 100, 160);
  EXPECT_EQ(pixels.at(0, 30), (Rgba{0, 255, 0, 255}));   // design (0, 0)
  EXPECT_EQ(pixels.at(19, 49), (Rgba{0, 255, 0, 255}));  // design (9.5, 9.5)
  // Just right of the square: still inside the design area, but cleared to opaque black.
  EXPECT_EQ(pixels.at(20, 30), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pixels.at(0, 29), (Rgba{0, 0, 0, 255}));  // the bar below the design area
  EXPECT_EQ(pixels.at(0, 50), (Rgba{0, 0, 0, 255}));
}

TEST_F(GLViewImplTest, MouseAndFingersBecomeTouches) {
  std::vector<std::string> seen;
  auto* listener = EventListenerTouchOneByOne::create();
  auto record = [&](const char* what, Touch* touch) {
    seen.push_back(std::string(what) + " " + std::to_string(touch->getID()) + " " +
                   std::to_string(int(touch->getLocation().x)) + "," +
                   std::to_string(int(touch->getLocation().y)));
  };
  listener->onTouchBegan = [&](Touch* t, Event*) {
    record("began", t);
    return true;
  };
  listener->onTouchMoved = [&](Touch* t, Event*) { record("moved", t); };
  listener->onTouchEnded = [&](Touch* t, Event*) { record("ended", t); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

  // Window (10, 40) is design (5, 5) from the top-left of the design area: GL (5, 45).
  push(mouse(SDL_MOUSEBUTTONDOWN, 10, 40));
  // Frame (30, 60) is design (15, 15) from the top-left, which is GL (15, 35). Both the move and
  // the end report that point.
  push(mouse(SDL_MOUSEMOTION, 30, 60));
  push(mouse(SDL_MOUSEBUTTONUP, 30, 60));
  // After the button-up, mouse motion produces no touch at all.
  push(mouse(SDL_MOUSEMOTION, 50, 50));  // no button held: no touch
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;  // frame (50, 80): design (25, 25), GL (25, 25)
  // The finger gets touch id 0, not its platform id 7, because the mouse touch has ended and freed
  // slot 0.
  push(finger);
  finger.type = SDL_FINGERUP;
  push(finger);
  view->pollEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"began 0 5,45", "moved 0 15,35", "ended 0 15,35", "began 0 25,25",
                                            "ended 0 25,25"}));
}

TEST_F(GLViewImplTest, EscapeIsTheBackKey) {
  std::vector<std::string> seen;
  auto* listener = EventListenerKeyboard::create();
  listener->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
    if (code == EventKeyboard::KeyCode::KEY_BACK) seen.push_back("back pressed");
  };
  listener->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
    if (code == EventKeyboard::KeyCode::KEY_BACK) seen.push_back("back released");
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  // A repeat of a held key gives no second press.
  key.key.repeat = 1;  // held down: ignored
  push(key);
  key.key.keysym.sym = SDLK_a;
  key.key.repeat = 0;
  // A plain letter key must not be reported as the back key.
  push(key);
  key.type = SDL_KEYUP;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  view->pollEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"back pressed", "back released"}));
}

// A delegate that writes down what the input method gives it; Escape detaches it, as a text field does.
class RecordingDelegate : public IMEDelegate {
 public:
  std::vector<std::string> seen;

 protected:
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  // Builds the string from pointer and length, so the text need not end in a null byte.
  void insertText(const char* text, std::size_t length) override { seen.emplace_back(text, length); }
  void deleteBackward() override { seen.push_back("<delete>"); }
  void controlKey(EventKeyboard::KeyCode code) override {
    // Detaching from inside controlKey is why the first half of the text-input test ends with no
    // delegate attached.
    if (code == EventKeyboard::KeyCode::KEY_ESCAPE) detachWithIME();
  }
};

// While a delegate holds the keyboard, typed text, Backspace and Return go to it, and Escape only detaches
// it: its release is no back key either. Without one, keys are what they always are.
TEST_F(GLViewImplTest, TextInputGoesToTheAttachedDelegate) {
  std::vector<std::string> back;
  auto* listener = EventListenerKeyboard::create();
  listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { back.push_back("pressed"); };
  listener->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { back.push_back("released"); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  const auto key = [](Uint32 type, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    return event;
  };
  const auto text = [](const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, typed, sizeof(event.text.text));
    return event;
  };

  EXPECT_FALSE(SDL_IsTextInputActive()) << "off until a field holds the keyboard";
  RecordingDelegate field;
  ASSERT_TRUE(field.attachWithIME());
  // Turns SDL text input on, which stayed off even after the field attached.
  view->setIMEKeyboardState(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  // A multi-byte UTF-8 string arrives byte for byte in one insertText call.
  push(text("h\xC3\xA9"));
  push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  push(key(SDL_KEYUP, SDLK_BACKSPACE));
  // Return reaches the delegate as an inserted "\n" and Backspace down as deleteBackward; key-ups
  // add nothing.
  push(key(SDL_KEYDOWN, SDLK_RETURN));
  push(key(SDL_KEYDOWN, SDLK_ESCAPE));
  push(key(SDL_KEYUP, SDLK_ESCAPE));
  view->pollEvents();
  EXPECT_EQ(field.seen, (std::vector<std::string>{"h\xC3\xA9", "<delete>", "\n"}));
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
  // No press or release reached the keyboard listener while the field held the keyboard. That
  // includes the Escape release, which came after the field had already detached.
  EXPECT_EQ(back, std::vector<std::string>{});

  view->setIMEKeyboardState(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
  push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  push(key(SDL_KEYDOWN, SDLK_ESCAPE));
  push(key(SDL_KEYUP, SDLK_ESCAPE));
  view->pollEvents();
  // The detached field gets none of these keys.
  EXPECT_EQ(field.seen.size(), 3u);
  EXPECT_EQ(back, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(GLViewImplTest, FocusLossAndReturnAreBackgroundAndForeground) {
  RecordingApplication application;
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  // Two losses, two gains, then a loss. A repeat of the current focus state makes no further call,
  // so only three calls come out.
  for (Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}) {
    focus.window.event = change;
    push(focus);
  }
  view->pollEvents();
  EXPECT_EQ(application.calls, (std::vector<std::string>{"background", "foreground", "background"}));
}

TEST_F(GLViewImplTest, QuitAsksToCloseAndEndDropsTheContext) {
  EXPECT_FALSE(view->windowShouldClose());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  view->pollEvents();
  EXPECT_TRUE(view->windowShouldClose());
  // Quit only raises windowShouldClose; the context is still live until the Director ends.
  EXPECT_TRUE(view->isOpenGLReady());
  Director::getInstance()->end();
  Director::getInstance()->mainLoop();  // the purge ends the view
  EXPECT_FALSE(view->isOpenGLReady());
  view->release();
  // Cleared so TearDown returns early instead of ending the Director and releasing the view a
  // second time.
  view = nullptr;
}

}  // namespace
