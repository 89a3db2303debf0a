/*
 * Gives each layout loader test a fresh temporary directory as the default resource root, so
 * layouts saved there load by relative name. SetUp destroys the file utilities singleton before
 * setting the root, so the next getInstance builds a fresh one. TearDown destroys the loader and
 * the file utilities again before the headless engine goes down. save writes a layout into the
 * directory, and loadChild wraps one node in a layout, saves it and loads it back through
 * CSLoader::createNode; the free helpers read back extension data, sizes and child names.
 */
#pragma once

// A temporary resource root for layout loader tests, and helpers to write layouts into it and load them.

#include "2d/CCNode.h"
#include "FilesTempDir.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CCComExtensionData.h"
#include "platform/CCFileUtils.h"
#include "support/csb/LayoutWriter.h"
#include "support/engine/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace csbtest {

using cocos2d::CSLoader;
using cocos2d::Node;
namespace fix = csbsupport;

// The path is built by literal concatenation, so TALA_SHARED_DIR must expand to a string literal.
inline const std::string kFixtures = TALA_SHARED_DIR "/fixtures/csb/";

// Gives null when the node has no component under the extension name or the component is of
// another type.
inline const cocostudio::ComExtensionData* extensionOf(Node* node) {
  return dynamic_cast<cocostudio::ComExtensionData*>(
      node->getComponent(cocostudio::ComExtensionData::COMPONENT_NAME));
}

using Dims = std::pair<float, float>;
// Width and height as one pair, so a single EXPECT_EQ checks both.
inline Dims dims(const Node* node) { return {node->getContentSize().width, node->getContentSize().height}; }

inline std::vector<std::string> childNames(Node* node) {
  std::vector<std::string> names;
  for (Node* child : node->getChildren()) names.push_back(child->getName());
  return names;
}

class CsbLoaderTest : public enginesupport::HeadlessEngineTest {
protected:
  void SetUp() override {
    HeadlessEngineTest::SetUp();
    cocos2d::FileUtils::destroyInstance();
    files()->setDefaultResourceRootPath(dir.path());
  }
  void TearDown() override {
    CSLoader::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
    HeadlessEngineTest::TearDown();
  }

  cocos2d::FileUtils* files() const { return cocos2d::FileUtils::getInstance(); }

  // The path is plain concatenation, so dir.path() is expected to end with a separator;
  // ASSERT_TRUE here returns only from this helper, not from the calling test.
  void save(const std::string& name, const fix::Layout& layout) const {
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    ASSERT_TRUE(fix::saveLayout(layout, dir.path() + name));
  }

  // Saves a layout whose root holds `child`, loads it and returns the built child (or null).
  Node* loadChild(const fix::Node& child) {
    fix::Layout layout;
    layout.root->add(child);
    save("one.csb", layout);
    Node* root = CSLoader::createNode("one.csb");
    EXPECT_NE(root, nullptr);
    // Null both when loading fails and when the root does not hold exactly one child, for instance
    // when the child was dropped while loading.
    return root && root->getChildrenCount() == 1 ? root->getChildren().at(0) : nullptr;
  }

  files_test::TempDir dir;
};

}  // namespace csbtest
