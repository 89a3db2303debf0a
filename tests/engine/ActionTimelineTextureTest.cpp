// Texture keys of a timeline on a sprite: a sprite-frame name from the frame cache, else an image file;
// the sprite's blend function survives the change, and other nodes ignore the key.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "2d/CCSprite.h"
#include "2d/CCSpriteFrame.h"
#include "2d/CCSpriteFrameCache.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "editor-support/cocostudio/CCComExtensionData.h"
#include "renderer/CCTexture2D.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using namespace cocostudio::timeline;

// Fixture for texture keyframes; TearDown destroys the shared sprite-frame cache so the "small"
// frame loaded here does not reach later tests.
class ActionTimelineTextureTest : public glsupport::RenderTest {
 protected:
  void TearDown() override {
    SpriteFrameCache::destroyInstance();
    RenderTest::TearDown();
  }

  static void tag(Node* node, int actionTag) {
    auto* data = cocostudio::ComExtensionData::create();
    data->setActionTag(actionTag);
    node->addComponent(data);
  }

  // Places one texture key every 5 frames, in the order given, and sets the duration to the index
  // after the last key: two names give keys at 0 and 5 and duration 10, and one name gives
  // duration 5.
  static ActionTimeline* textureKeys(const std::vector<std::string>& names) {
    Timeline* line = Timeline::create();
    line->setActionTag(1);
    unsigned int index = 0;
    for (const std::string& name : names) {
      TextureFrame* frame = TextureFrame::create();
      frame->setFrameIndex(index);
      frame->setTextureName(name);
      line->addFrame(frame);
      index += 5;
    }
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(static_cast<int>(index));
    action->addTimeline(line);
    return action;
  }
};

TEST_F(ActionTimelineTextureTest, SpritesTakeAtlasFramesOrImagesAndKeepTheirBlendFunction) {
  // An 8x6 image with every byte 255, plus a 16x16 image that backs the atlas.
  const std::string image = writePng("big.png", 8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 255));
  const std::string atlasImage = writePng("atlas.png", 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 128));
  const std::string atlas = atlasImage + ".plist";
  // The plist defines one frame, "small", a 4x2 rectangle at the atlas origin, and names its
  // texture by the image's bare file name, the part after the last '/'.
  std::ofstream(atlas) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key>"
                          "<dict><key>small</key><dict><key>frame</key><string>{{0,0},{4,2}}</string><key>offset</key>"
                          "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{4,2}</string>"
                          "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                          "<key>textureFileName</key><string>"
                       << atlasImage.substr(atlasImage.rfind('/') + 1) << "</string></dict></dict></plist>\n";
  files.push_back(atlas);
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
  ASSERT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("small"), nullptr);

  Sprite* sprite = Sprite::create();
  tag(sprite, 1);
  sprite->setBlendFunc(BlendFunc::ADDITIVE);
  // Key 0 names the cached frame; key 5 names the image file by path.
  ActionTimeline* action = textureKeys({"small", image});
  sprite->runAction(action);

  // Frame 0 takes the atlas frame: the atlas texture, a 4x2 rect and a content width of 4, while
  // the additive blend set earlier stays.
  action->gotoFrameAndPause(0);
  SpriteFrame* small = SpriteFrameCache::getInstance()->getSpriteFrameByName("small");
  EXPECT_EQ(sprite->getTexture(), small->getTexture());
  EXPECT_EQ(sprite->getTextureRect().size.height, 2);
  EXPECT_EQ(sprite->getContentSize().width, 4);
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);

  // Frame 5 switches to the 8-pixel-wide image file, and the blend function still survives.
  action->gotoFrameAndPause(5);
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 8);
  EXPECT_EQ(sprite->getContentSize().width, 8);
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);

  // A plain node has no texture to change.
  Node* node = Node::create();
  tag(node, 1);
  // A plain Node has no texture, so the key changes nothing and its content size stays 0.
  ActionTimeline* ignored = textureKeys({"small"});
  node->runAction(ignored);
  ignored->gotoFrameAndPause(0);
  EXPECT_EQ(node->getContentSize().width, 0);
}

}  // namespace
