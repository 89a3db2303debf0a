/*
 * Implements the shell fixture. SetUp enables the event dispatcher, points FileUtils at a fresh
 * temporary folder and routes scene trace lines into a static list. TearDown undoes these steps
 * after the engine has shut down. Trace lines have the form "<frame> <event>", which events,
 * frameOf and count parse. touch builds an EventTouch from reusable Touch objects and dispatches
 * it through the director's dispatcher.
 */
#include "ShellFixture.h"

#include <cstdlib>
#include <fstream>

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventTouch.h"
#include "base/CCTouch.h"
#include "platform/CCFileUtils.h"
#include "scn/RootScene.h"
#include "scn/TalaScene.h"
#include "scn/Trace.h"
#include "support/files/TempDir.h"

namespace shelltest {

// A function-local static lets the static helpers and the capture-free sink lambda share one list.
std::vector<std::string>& ShellTest::trace() {
  static std::vector<std::string> lines;
  return lines;
}

void ShellTest::SetUp() {
  HeadlessEngineTest::SetUp();
  // Without a view the dispatcher is off.
  director()->getEventDispatcher()->setEnabled(true);
  folder = talatest::makeTempDir("shell-test");
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  savedSearchPaths_ = files->getSearchPaths();
  files->setSearchPaths({folder.string() + "/"});
  // The list is cleared before the sink is installed, so lines from an earlier test never reach
  // this test's queries.
  trace().clear();
  scn::setTraceSink([](const char* line) { trace().emplace_back(line); });
}

void ShellTest::TearDown() {
  // The engine is torn down first so trace lines emitted while the scene stack is destroyed still
  // land in the list. Only then is the sink removed.
  HeadlessEngineTest::TearDown();
  scn::setTraceSink(nullptr);
  for (cocos2d::Touch* t : touches_) t->release();
  touches_.clear();
  cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
  std::filesystem::remove_all(folder);
}

void ShellTest::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path path = folder / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

void ShellTest::writeScenes(const std::vector<SceneDef>& scenes) { writeFile("tala/Default.bin", sceneArchive(scenes)); }

void ShellTest::boot() { director()->runWithScene(scn::RootScene::createScene()); }

scn::Tala* ShellTest::host() const {
  cocos2d::Scene* scene = director()->getRunningScene();
  if (!scene) return nullptr;
  for (cocos2d::Node* child : scene->getChildren())
    if (auto* tala = dynamic_cast<scn::Tala*>(child)) return tala;
  return nullptr;
}

std::vector<std::string> ShellTest::events() {
  std::vector<std::string> out;
  // Keeps the text after the first space, so "12 boot Logo" gives "boot Logo". A line without a
  // space stays whole, because npos + 1 wraps to 0.
  for (const std::string& line : trace()) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

int ShellTest::frameOf(const std::string& event, int occurrence) {
  for (const std::string& line : trace()) {
    const auto space = line.find(' ');
    // occurrence counts down on each match, so occurrence 2 returns the frame of the second
    // matching line. atoi reads the leading frame number.
    if (line.substr(space + 1) == event && --occurrence == 0) return std::atoi(line.substr(0, space).c_str());
  }
  return -1;
}

int ShellTest::count(const std::string& event) {
  int n = 0;
  for (const std::string& e : events()) n += e == event;
  return n;
}

void ShellTest::touch(int code, const std::vector<std::pair<float, float>>& points) {
  const float height = director()->getWinSize().height;
  std::vector<cocos2d::Touch*> list;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Touch objects are made on demand and reused across calls, so the same index always refers to
    // the same Touch until TearDown releases it.
    if (touches_.size() <= i) touches_.push_back(new cocos2d::Touch());
    // The index becomes the touch id, and y is flipped from the caller's GL-up point to the
    // top-left screen coordinate setTouchInfo takes. For example, on a 1280-high window, y 600
    // becomes 680.
    touches_[i]->setTouchInfo(static_cast<int>(i), points[i].first, height - points[i].second);
    list.push_back(touches_[i]);
  }
  cocos2d::EventTouch event;
  event.setEventCode(static_cast<cocos2d::EventTouch::EventCode>(code));
  event.setTouches(list);
  director()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace shelltest
