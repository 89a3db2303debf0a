#include <gtest/gtest.h>

#include "2d/CCLabel.h"
#include "2d/CCScene.h"
#include "platform/CCFileUtils.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using namespace cocos2d;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Without a GL context a label still lays its text out: widgets size themselves from it.
class LabelHeadlessTest : public enginesupport::HeadlessEngineTest {};

TEST_F(LabelHeadlessTest, MeasuresTextWithoutAContext) {
  if (!FileUtils::getInstance()->isFileExist(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  Label* label = Label::createWithTTF("ab\nab", kFont, 20);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->getContentSize().width, 0);
  EXPECT_EQ(label->getContentSize().height, 2 * label->getLineHeight());
  EXPECT_EQ(label->getStringNumLines(), 2);
  // The system font falls back to the same default face.
  Label* system = Label::createWithSystemFont("ab", "Arial", 20);
  EXPECT_EQ(system->getContentSize().width, label->getContentSize().width);
  Scene* scene = Scene::create();
  scene->addChild(label);
  scene->addChild(system);
  director()->runWithScene(scene);
  runFrames(2);
}

}  // namespace
