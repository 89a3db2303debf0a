/*
 * Checks addresses and starts the opener program as one child process per address, keeping each
 * child's process id so it can be reaped. Reaping happens in a poll at the start of each open(),
 * in a scheduler callback that runs while any child is listed, or in a blocking wait in
 * waitForOpeners().
 */
#include "url/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "base/CCScheduler.h"

extern char** environ;

namespace url {
namespace {

constexpr std::size_t kMaxLength = 2048;
constexpr const char* kReapKey = "url.reap";

struct Openers {
  std::string program = "xdg-open";
  std::vector<pid_t> running;
};

Openers& openers() {
  static Openers state;
  return state;
}

// Only the text is lowered, so every prefix passed in must already be lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

void reapEnded() {
  auto& running = openers().running;
  std::erase_if(running, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A result of 0 means the child is still running, so its entry stays. Its own pid means it
    // ended and has been reaped. ECHILD means there is no such child to wait for, so that entry is
    // dropped as well.
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

// While openers run, each engine tick reaps those that have ended.
void scheduleReaping() {
  cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
  Openers* target = &openers();
  // Only one reaper runs at a time; it unschedules itself once the list is empty, and the next
  // open() arms it again.
  if (scheduler->isScheduled(kReapKey, target)) return;
  scheduler->schedule(
      [scheduler, target](float) {
        reapEnded();
        if (target->running.empty()) scheduler->unschedule(kReapKey, target);
      },
      target, 0.0f, false, kReapKey);
}

}  // namespace

bool isOpenable(std::string_view address) {
  if (address.size() > kMaxLength) return false;
  for (char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  std::size_t hostStart = 0;
  if (startsWithNoCase(address, "http://")) {
    hostStart = 7;
  } else if (startsWithNoCase(address, "https://")) {
    hostStart = 8;
  } else {
    return false;
  }
  const std::size_t hostEnd = address.find_first_of("/?#", hostStart);
  return (hostEnd == std::string_view::npos ? address.size() : hostEnd) > hostStart;
}

bool open(const char* address) {
  reapEnded();
  const std::string text = address ? address : "";
  if (!isOpenable(text)) {
    cocos2d::log("Not opening \"%.80s\": only http and https addresses with a host are opened", text.c_str());
    return false;
  }
  Openers& state = openers();
  std::vector<char*> argv = {state.program.data(), const_cast<char*>(text.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, which is why that number goes
  // to strerror.
  const int error = posix_spawnp(&pid, state.program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    cocos2d::log("Cannot start %s to open %s: %s", state.program.c_str(), text.c_str(), std::strerror(error));
    return false;
  }
  state.running.push_back(pid);
  scheduleReaping();
  return true;
}

void setOpenerProgram(std::string program) {
  openers().program = std::move(program);
}

void waitForOpeners() {
  for (pid_t pid : openers().running) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  openers().running.clear();
}

}  // namespace url
