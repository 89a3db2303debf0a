#pragma once

// Services over layouts written with the fixture writer: a temporary resource root, a running scene and
// the headless engine's fixed frame time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "2d/CCScene.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "engine/FilesTempDir.h"
#include "platform/CCFileUtils.h"
#include "support/csb/LayoutWriter.h"
#include "support/engine/HeadlessEngine.h"

namespace servicetest {

namespace fix = csbsupport;

// A timeline of `duration` frames that moves the node of action tag 1 from x 0 to x = duration, with the
// named animations given.
inline fix::Layout animatedLayout(std::vector<fix::Animation> animations, int duration = 200) {
  fix::Layout layout;
  fix::Node inner = fix::sprite("Inner");
  inner.tagged(0, 2);
  fix::Node sprite = fix::sprite("Spr");
  sprite.tagged(0, 1);
  sprite.add(inner);
  layout.root->add(sprite);
  layout.root->add(fix::node("Holder").add(fix::sprite("Deep")));
  layout.action->duration = duration;
  layout.action->timelines = {
      {"Position", 1, {{0, fix::PointKey{{0, 0}}}, {duration, fix::PointKey{{float(duration), 0}}}}}};
  layout.animations = std::move(animations);
  return layout;
}

class LayoutTest : public enginesupport::HeadlessEngineTest {
protected:
  void SetUp() override {
    HeadlessEngineTest::SetUp();
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    scene = cocos2d::Scene::create();
    director()->runWithScene(scene);
    runFrames(1);
  }
  void TearDown() override {
    cocostudio::destroyCocosStudio();
    cocos2d::FileUtils::destroyInstance();
    HeadlessEngineTest::TearDown();
  }

  void save(const std::string& name, const fix::Layout& layout) const {
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    ASSERT_TRUE(fix::saveLayout(layout, dir.path() + name));
  }

  files_test::TempDir dir;
  cocos2d::Scene* scene = nullptr;
};

}  // namespace servicetest
