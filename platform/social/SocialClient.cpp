/*
 * Simulates the social network on the desktop with one shared client state. start() sets the
 * credentials and options. Log-in and composer requests are queued on the engine scheduler and
 * answered from that state when their tick runs. Sent posts and shares become numbered text and
 * PNG files in the outbox folder; share writes at once, while log-in and compose never answer
 * synchronously.
 */
#include "social/SocialClient.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "base/CCScheduler.h"
#include "platform/CCAtomicFile.h"
#include "platform/CCFileUtils.h"

namespace socialclient {
namespace {

constexpr const char* kUserName = "desktop-player";
constexpr const char* kNoCredentials =
    "no consumer key and secret (settings file or TALA_SOCIAL_CONSUMER_KEY and TALA_SOCIAL_CONSUMER_SECRET)";

struct Client {
  std::string key;
  std::string secret;
  Options options;
  bool loggedIn = false;
  // This count only grows, and each queued result takes the next number for its scheduler key.
  unsigned pending = 0;  // results waiting for their tick
};

Client& client() {
  static Client state;
  return state;
}

// Runs `result` on the second engine tick from now (the first arms the timer), as a platform
// completion arrives between frames.
void deliverLater(std::function<void()> result) {
  Client& c = client();
  // Each result gets its own key, as "socialclient.1" then "socialclient.2", so results queued
  // before the same tick are scheduled separately; a repeat of 0 runs each callback once.
  const std::string key = "socialclient." + std::to_string(++c.pending);
  cocos2d::Director::getInstance()->getScheduler()->schedule(
      [result = std::move(result)](float) { result(); }, &c, 0.0f, 0, 0.0f, false, key);
}

// The first free number for "<kind>-NNNN.txt" and ".png".
std::string nextEntry(const std::string& kind) {
  namespace fs = std::filesystem;
  const std::string folder = outboxPath();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Numbers start at 1, and a number is taken when either of its files exists, so a PNG-only
  // leftover is not overwritten. "%04u" pads to four digits and simply widens past 9999.
  for (unsigned n = 1;; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04u", kind.c_str(), n);
    const std::string base = folder + name;
    if (!fs::exists(base + ".txt", ec) && !fs::exists(base + ".png", ec)) return base;
  }
}

std::string writeEntry(const std::string& kind, const std::string& text, const cocos2d::Data& image) {
  const std::string base = nextEntry(kind);
  if (!image.isNull())
    cocos2d::writeFileAtomically(base + ".png", std::string_view(reinterpret_cast<const char*>(image.getBytes()),
                                                                 static_cast<std::size_t>(image.getSize())));
  cocos2d::writeFileAtomically(base + ".txt", text);
  return base;
}

}  // namespace

void start(std::string consumerKey, std::string consumerSecret, Options options) {
  Client& c = client();
  c.key = std::move(consumerKey);
  c.secret = std::move(consumerSecret);
  c.options = options;
  c.loggedIn = options.loggedIn;
  if (c.key.empty() || c.secret.empty()) cocos2d::log("Social: %s; every log-in fails", kNoCredentials);
}

bool hasLoggedInUser() {
  return client().loggedIn;
}

void logIn(LogInCompletion completion) {
  deliverLater([completion = std::move(completion)] {
    Client& c = client();
    // The credentials and options are read when the tick runs, not when logIn was called, so a
    // start() in between decides the answer.
    if (c.key.empty() || c.secret.empty()) {
      completion(false, kNoCredentials);
    } else if (!c.options.logInSucceeds) {
      completion(false, "the log-in was refused");
    } else {
      c.loggedIn = true;
      completion(true, kUserName);
    }
  });
}

void compose(const std::string& text, const cocos2d::Data& image, std::function<void(bool done)> completion) {
  // The text and image are captured by value because the caller's objects may be gone by the tick;
  // a cancelled post writes no files.
  deliverLater([text, image, completion = std::move(completion)] {
    const bool done = !client().options.composerCancels;
    if (done) cocos2d::log("Posted %s", writeEntry("post", text, image).c_str());
    if (completion) completion(done);
  });
}

void share(const std::string& text, const cocos2d::Data& image) {
  cocos2d::log("Shared %s", writeEntry("share", text, image).c_str());
}

std::string outboxPath() {
  return cocos2d::FileUtils::getInstance()->getWritablePath() + "outbox/";
}

}  // namespace socialclient
