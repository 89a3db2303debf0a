#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/archive/SceneArchive.h"
#include "support/engine/HeadlessEngine.h"

namespace cocos2d {
class Touch;
}
namespace scn {
class Tala;
}

namespace shelltest {

using talatest::SceneDef;
using talatest::sceneArchive;

// The headless engine over a temporary resource folder, with the scene system's trace captured. The
// director's end in TearDown tears down the scene stack (script scene, then root scene and system).
class ShellTest : public enginesupport::HeadlessEngineTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the scenes as the folder's "tala/Default.bin".
  void writeScenes(const std::vector<SceneDef>& scenes);
  void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
  // Runs the root scene: the system, then the splash, then "Logo".
  void boot();

  // The running script scene, or null.
  scn::Tala* host() const;

  // Trace lines without the frame number, and the frame of the first line equal to `event` (-1: none).
  static std::vector<std::string>& trace();
  static std::vector<std::string> events();
  static int frameOf(const std::string& event, int occurrence = 1);
  static int count(const std::string& event);

  // Sends one touch event with the touches at GL points (x, y), ids from 0.
  void touch(int code, const std::vector<std::pair<float, float>>& points);

  std::filesystem::path folder;

private:
  std::vector<std::string> savedSearchPaths_;
  std::vector<cocos2d::Touch*> touches_;
};

}  // namespace shelltest
