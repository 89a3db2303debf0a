/*
 * Stands in for an achievement service on the desktop. init reads the achievement list and the
 * identifiers already unlocked, and signin connects on a later scheduler update. unlockAchievement
 * records identifiers in a file under the writable path, one per line. All the state sits in one
 * function-local Play shared by every static method. init must come first, since no achievement is
 * known before it.
 */
#include "sdkbox/SdkboxPlay.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "base/CCScheduler.h"
#include "platform/CCAtomicFile.h"
#include "platform/CCFileUtils.h"
#include "sdkbox/PlayConfig.h"

namespace sdkbox {
namespace {

constexpr const char* kConfigFile = "sdkbox_config.json";
constexpr const char* kUnlockedFile = "SdkboxPlayUnlocked.txt";
constexpr const char* kSigninKey = "sdkbox.signin";

struct Play {
  std::vector<AchievementConfig> achievements;
  // Stored by identifier rather than by name, so a renamed achievement keeps its status.
  std::set<std::string> unlocked;  // service identifiers
  SdkboxPlayListener* listener = nullptr;
  bool connected = false;
};

Play& play() {
  static Play state;
  return state;
}

std::string unlockedPath() {
  return cocos2d::FileUtils::getInstance()->getWritablePath() + kUnlockedFile;
}

// The configuration's text, looked for without the engine's missing-file notices: a missing one is
// one line of its own.
std::string readConfig() {
  auto* files = cocos2d::FileUtils::getInstance();
  const bool notify = files->isPopupNotify();
  // Turned off while probing and restored afterwards, so a missing candidate raises no engine
  // notice.
  files->setPopupNotify(false);
  std::string text;
  // The plain name is tried first, then the one under res/; an empty file counts as missing.
  for (const std::string& name : {std::string(kConfigFile), std::string("res/") + kConfigFile}) {
    if (files->isFileExist(name)) text = files->getStringFromFile(name);
    if (!text.empty()) break;
  }
  files->setPopupNotify(notify);
  if (text.empty()) cocos2d::log("Play: no %s; no achievements", kConfigFile);
  return text;
}

std::set<std::string> readUnlocked() {
  std::set<std::string> ids;
  auto* files = cocos2d::FileUtils::getInstance();
  const std::string path = unlockedPath();
  if (!files->isFileExist(path)) return ids;
  std::istringstream lines(files->getStringFromFile(path));
  // Blank lines are skipped, and repeated identifiers collapse in the set.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) ids.insert(line);
  return ids;
}

void writeUnlocked(const std::set<std::string>& ids) {
  std::string text;
  // The whole set is rewritten each time, in the set's sorted order.
  for (const std::string& id : ids) text += id + "\n";
  cocos2d::writeFileAtomically(unlockedPath(), text);
}

cocos2d::Scheduler* scheduler() {
  return cocos2d::Director::getInstance()->getScheduler();
}

}  // namespace

void SdkboxPlay::init() {
  Play& p = play();
  const std::string config = readConfig();
  p.achievements = parsePlayConfig(config);
  // A configuration that is there but names none (damaged, or of another shape) turns the service off
  // just as a missing one does, and says so.
  if (!config.empty() && p.achievements.empty()) cocos2d::log("Play: no achievements in %s", kConfigFile);
  p.unlocked = readUnlocked();
  p.connected = false;
  // Cancels a sign-in that is still pending, so a repeated init starts signed out with no late
  // connection.
  scheduler()->unschedule(kSigninKey, &p);
}

void SdkboxPlay::setListener(SdkboxPlayListener* listener) {
  play().listener = listener;
}

void SdkboxPlay::removeListener() {
  play().listener = nullptr;
}

bool SdkboxPlay::isConnected() {
  return play().connected;
}

void SdkboxPlay::signin() {
  Play& p = play();
  // A call while connected or already pending does nothing, so the listener hears of one
  // connection only.
  if (p.connected || scheduler()->isScheduled(kSigninKey, &p)) return;
  // An interval, repeat and delay of 0 run the callback once, on the next scheduler update rather
  // than inside signin.
  scheduler()->schedule(
      [](float) {
        Play& state = play();
        state.connected = true;
        if (state.listener) state.listener->onConnectionStatusChanged(true);
      },
      &p, 0.0f, 0, 0.0f, false, kSigninKey);
}

void SdkboxPlay::signout() {
  Play& p = play();
  // Done first so that a pending sign-in cannot connect after the sign-out. The listener hears
  // only of a real change.
  scheduler()->unschedule(kSigninKey, &p);
  if (!p.connected) return;
  p.connected = false;
  if (p.listener) p.listener->onConnectionStatusChanged(false);
}

void SdkboxPlay::showAchievements() {
  const Play& p = play();
  cocos2d::log("Achievements (%s):", p.connected ? "signed in" : "signed out");
  for (const AchievementConfig& a : p.achievements)
    cocos2d::log("  %s %s%s", a.name.c_str(), a.id.c_str(), p.unlocked.count(a.id) ? " unlocked" : "");
}

void SdkboxPlay::unlockAchievement(const std::string& name) {
  Play& p = play();
  // Looked up by name in configuration order; with duplicate names the first entry wins.
  auto it = std::find_if(p.achievements.begin(), p.achievements.end(),
                         [&](const AchievementConfig& a) { return a.name == name; });
  if (it == p.achievements.end()) {
    cocos2d::log("Requesting unkonwn achievement %s", name.c_str());
    return;
  }
  // Unlocks made while signed out are dropped, not queued.
  if (!p.connected) {
    cocos2d::log("Achievement %s not sent: no player signed in", name.c_str());
    return;
  }
  const bool newlyUnlocked = p.unlocked.insert(it->id).second;
  // Unlocking "a" twice tells the listener (a, true) and then (a, false), and writes the file
  // once.
  if (newlyUnlocked) writeUnlocked(p.unlocked);
  if (p.listener) p.listener->onAchievementUnlocked(name, newlyUnlocked);
}

}  // namespace sdkbox
