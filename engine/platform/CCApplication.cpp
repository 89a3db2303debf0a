/*
 * Runs the desktop application: one global Application registered by its constructor, a language
 * lookup from the LANG environment variable, and the main loop. run calls initGLContextAttrs and
 * then applicationDidFinishLaunching, which must leave the director with a view. It then loops
 * frame by frame until the window closes, and finally lets the director end. Only the destructor
 * of the registered instance clears the instance pointer.
 */
#include "platform/CCApplication.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "base/CCDirector.h"
#include "base/ccMacros.h"
#include "platform/CCGLView.h"

namespace cocos2d {

namespace {
// Set by the constructor and cleared by the destructor; getInstance returns null before any
// construction.
Application* s_sharedApplication = nullptr;

// Linear, case-sensitive search over nineteen two-letter codes; "EN", an empty code and unknown
// codes all give English.
LanguageType languageForISO2(const std::string& code) {
  static const struct {
    const char* code;
    LanguageType language;
  } kLanguages[] = {
      {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
      {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
      {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
      {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
      {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},
      {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN}, {"ro", LanguageType::ROMANIAN},
      {"bg", LanguageType::BULGARIAN},
  };
  for (const auto& entry : kLanguages)
    if (code == entry.code) return entry.language;
  return LanguageType::ENGLISH;
}
}  // namespace

Application::Application() {
  // A second live instance fails this CCASSERT.
  CCASSERT(s_sharedApplication == nullptr, "only one application");
  s_sharedApplication = this;
}

Application::~Application() {
  // Only the registered instance clears the pointer, so destroying any other instance leaves it in
  // place.
  if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

Application* Application::getInstance() {
  return s_sharedApplication;
}

LanguageType Application::getCurrentLanguage() {
  const char* lang = std::getenv("LANG");
  if (lang == nullptr) return LanguageType::ENGLISH;
  // "ja_JP.UTF-8" -> "ja"
  std::string code(lang, std::strcspn(lang, "_."));
  // With LANG=C the code is "C", which is not in the table, so the result is English.
  return languageForISO2(code);
}

int Application::run() {
  initGLContextAttrs();
  // A false launch result ends run with exit code 1 before any view is touched.
  if (!applicationDidFinishLaunching()) return 1;

  Director* director = Director::getInstance();
  GLView* glview = director->getOpenGLView();
  if (glview == nullptr) {
    CCLOG("Application::run: no view to run in");
    return 1;
  }
  // The director's purge releases its view; the loop still needs it.
  glview->retain();
  while (!glview->windowShouldClose()) {
    auto frameStart = std::chrono::steady_clock::now();
    director->mainLoop();
    glview->pollEvents();
    // Sleeping until frameStart plus the interval caps the frame rate: at 1/60 s a 5 ms frame
    // sleeps about 11.7 ms, and a frame longer than the interval does not sleep.
    std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(_animationInterval));
  }
  // After the window closes, one more mainLoop lets the director act on end; both are skipped when
  // the GL context is not ready.
  if (glview->isOpenGLReady()) {
    director->end();
    director->mainLoop();
  }
  // Balances the retain taken before the loop.
  glview->release();
  return 0;
}

}  // namespace cocos2d
