#pragma once

// Services on a temporary folder: resources under "res/", the writable folder under "user/", fresh
// file and user-defaults singletons, and the play service restarted with the folder's configuration
// (achievement_00 to achievement_24).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/CCData.h"
#include "base/CCDirector.h"
#include "base/CCScheduler.h"
#include "base/CCUserDefault.h"
#include "engine/FilesTempDir.h"
#include "platform/CCApplication.h"
#include "platform/CCFileUtils.h"
#include "save/SaveData.h"
#include "sdkbox/SdkboxPlay.h"

namespace servicestest {

// The 1280 bytes of a record as stored.
inline std::vector<unsigned char> bytesOf(const save::SaveData& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return {p, p + sizeof record};
}

// A property list of string values.
inline std::string plistOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) text += "  <key>" + key + "</key><string>" + value + "</string>\n";
  return text + "</dict>\n</plist>\n";
}

// The play configuration naming achievement_00 to achievement_24 with service ids "ach.00" to "ach.24".
inline std::string fullPlayConfig() {
  std::string list;
  for (int i = 0; i < 25; ++i) {
    char entry[96];
    std::snprintf(entry, sizeof entry, "%s{\"name\":\"achievement_%02d\",\"id\":\"ach.%02d\",\"incremental\":false}",
                  i ? "," : "", i, i);
    list += entry;
  }
  return "{\"linux\":{\"sdkboxplay\":{\"achievements\":[" + list + "]}}}";
}

// An application whose only use is the device language (the LANG variable).
class LanguageApp : public cocos2d::Application {
public:
  bool applicationDidFinishLaunching() override { return false; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// Sets LANG for one scope and puts the old value back.
class ScopedLang {
public:
  explicit ScopedLang(const char* lang) {
    if (const char* old = std::getenv("LANG")) saved_ = std::make_pair(true, std::string(old));
    if (lang) {
      setenv("LANG", lang, 1);
    } else {
      unsetenv("LANG");
    }
  }
  ~ScopedLang() {
    if (saved_.first) {
      setenv("LANG", saved_.second.c_str(), 1);
    } else {
      unsetenv("LANG");
    }
  }
  ScopedLang(const ScopedLang&) = delete;
  ScopedLang& operator=(const ScopedLang&) = delete;

private:
  std::pair<bool, std::string> saved_{false, {}};
};

// The services' files in a fresh temporary folder for one scope.
class TempServices {
public:
  TempServices() {
    resetSingletons();
    files()->setDefaultResourceRootPath(dir.path() + "res/");
    files()->setWritablePath(dir.path() + "user/");
    resource("sdkbox_config.json", fullPlayConfig());
    sdkbox::SdkboxPlay::init();
  }
  ~TempServices() {
    sdkbox::SdkboxPlay::removeListener();
    sdkbox::SdkboxPlay::init();  // drops the sign-in state
    resetSingletons();
  }
  TempServices(const TempServices&) = delete;
  TempServices& operator=(const TempServices&) = delete;

  static void resetSingletons() {
    cocos2d::UserDefault::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
  }
  static cocos2d::FileUtils* files() { return cocos2d::FileUtils::getInstance(); }

  // Writes a file under the resource root.
  void resource(const std::string& name, const std::string& contents) {
    dir.write("res/" + name, contents);
    files()->purgeCachedEntries();
  }
  std::string userFile(const std::string& name) const { return dir.path() + "user/" + name; }

  files_test::TempDir dir;
};

// One scheduler tick of the engine, as a frame runs it.
inline void tick() {
  cocos2d::Director::getInstance()->getScheduler()->update(1.0f / 30);
}

// Signs the player in and lets the sign-in complete: the first tick arms its timer.
inline void signIn() {
  sdkbox::SdkboxPlay::signin();
  tick();
  tick();
}

class ServiceTest : public ::testing::Test {
protected:
  static cocos2d::FileUtils* files() { return cocos2d::FileUtils::getInstance(); }
  static cocos2d::UserDefault* store() { return cocos2d::UserDefault::getInstance(); }
  void resource(const std::string& name, const std::string& contents) { services.resource(name, contents); }
  std::string userFile(const std::string& name) const { return services.userFile(name); }

  TempServices services;
};

}  // namespace servicestest
