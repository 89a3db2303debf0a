// Screenshot posting and sharing: the picture with the logo over it, the thumbnail, and the posts
// and share entries that the desktop's social client writes to its outbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "2d/CCRenderTexture.h"
#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "ServiceFixture.h"
#include "base/CCDirector.h"
#include "msg/MessageTable.h"
#include "platform/CCPngCodec.h"
#include "renderer/CCTexture2D.h"
#include "save/Manager.h"
#include "social/Handle.h"
#include "social/SocialClient.h"
#include "support/csb/ServiceLayouts.h"
#include "support/gl/GLTestFixture.h"

namespace {

using social::Handle;

class SocialShareTest : public glsupport::RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(csbsupport::writeServiceLayouts(services.dir.path() + "res/"));
    services.resource("message/Message_en.plist",
                      servicestest::plistOf({{"Twitter_Url", "https://social.example/game"}, {"Twitter_Hashtag", "#tala"}}));
    table.emplace(0);
    save.emplace();
    socialclient::start("key", "secret", {});
    window(720, 1280);
  }
  void TearDown() override {
    save.reset();
    table.reset();
    RenderTest::TearDown();
  }

  // A new window size; what is queued is drawn first, as a new context drops the renderer's queue.
  void window(float width, float height) {
    frames(1);
    cocos2d::Director::getInstance()->attachGLContext(cocos2d::Size(width, height));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) cocos2d::Director::getInstance()->mainLoop();
  }
  // A running scene filled with one colour.
  void runRedScene() {
    cocos2d::Scene* scene = cocos2d::Scene::create();
    cocos2d::Sprite* red = cocos2d::Sprite::create(writePng("red.png", 1, 1, {255, 0, 0}, 3));
    red->setAnchorPoint(cocos2d::Vec2(0, 0));
    red->setScale(720, 1280);
    scene->addChild(red);
    cocos2d::Director::getInstance()->runWithScene(scene);
  }
  std::string outbox(const std::string& name) { return socialclient::outboxPath() + name; }
  static std::string read(const std::string& path) { return files_test::readFile(path); }

  servicestest::TempServices services;
  std::optional<msg::MessageTable> table;
  std::optional<save::Manager> save;
};

// The render texture's size as "w x h".
std::string textureSize(const Handle& h) {
  const cocos2d::Size size = h.getRenderTexture()->getSprite()->getTexture()->getContentSize();
  return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

TEST_F(SocialShareTest, ScreenshotIsWindowSizedWithAQuarterThumbnail) {
  runRedScene();
  Handle* h = Handle::New();
  ASSERT_NE(h->getLogo(), nullptr);
  EXPECT_EQ(h->getRenderTexture(), nullptr);
  EXPECT_FALSE(h->isTaken());
  cocos2d::Node* node = cocos2d::Node::create();
  h->takeScreenShot(node);
  ASSERT_NE(h->getRenderTexture(), nullptr);
  EXPECT_EQ(textureSize(*h), "720x1280");
  EXPECT_FLOAT_EQ(h->getSprite()->getScaleX(), 0.25f);
  EXPECT_FLOAT_EQ(h->getSprite()->getScaleY(), -0.25f);
  EXPECT_TRUE(h->isTaken());
  EXPECT_EQ(h->node(), h->getSprite());

  cocos2d::RenderTexture* first = h->getRenderTexture();
  first->retain();
  h->takeScreenShot(node, nullptr);
  EXPECT_NE(h->getRenderTexture(), first) << "the second shot replaces the first";
  EXPECT_EQ(h->getSprite()->getTexture(), h->getRenderTexture()->getSprite()->getTexture());
  first->release();

  window(1125.0f * 1560.0f / 2436.0f, 1560);  // a 1125 x 2436 frame: 720.4 points wide
  h->takeScreenShot(nullptr);
  EXPECT_EQ(textureSize(*h), "720x1560");
  window(721.5f, 1281);
  h->takeScreenShot(nullptr);
  EXPECT_EQ(textureSize(*h), "720x1280");
  EXPECT_TRUE(h->isAvailableTwitter());
  EXPECT_TRUE(h->isAvailableShare());
  frames(1);  // the render textures wait for their queued drawing
  Handle::Delete(h);
  Handle::Delete(nullptr);
}

// Posting goes to the social client's composer, sharing to the share sheet: each sends the fixed text
// and the picture to its own entry, never to the other's, and earns achievement 24 at once.
TEST_F(SocialShareTest, PostAndShareSaveTheSceneWithTheLogoAndSendTheFixedText) {
  const struct {
    const char* entry;
    const char* other;
    void (Handle::*send)();
    const char* logLine;
  } cases[] = {{"post", "share", &Handle::postTwitterMessage, "Sending Tweet!"},
               {"share", "post", &Handle::requestShare, "Shared "}};
  runRedScene();
  frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::filesystem::remove_all(socialclient::outboxPath());
    save.emplace();
    Handle* h = Handle::New();
    testing::internal::CaptureStdout();
    (h->*c.send)();
    EXPECT_TRUE(save->achievementData(24).unlocked) << "at once";
    EXPECT_FALSE(std::filesystem::exists(cocos2d::FileUtils::getInstance()->getWritablePath() + "screenshot.png"));
    EXPECT_TRUE(h->isTaken()) << "the running scene was taken";
    Handle::Delete(h);  // nothing may touch the handle afterwards
    frames(4);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
    EXPECT_EQ(read(outbox(std::string(c.entry) + "-0001.txt")), "https://social.example/game #tala");
    EXPECT_FALSE(std::filesystem::exists(outbox(std::string(c.other) + "-0001.txt")));

    cocos2d::png::Decoded image;
    std::string error;
    const std::string bytes = read(outbox(std::string(c.entry) + "-0001.png"));
    ASSERT_TRUE(cocos2d::png::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), image, error))
        << error;
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    auto at = [&](int x, int y) {  // rows top-down
      const unsigned char* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      return glsupport::Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(360, 640), (glsupport::Rgba{255, 0, 0, 255})) << "the scene";
    EXPECT_EQ(at(10, 1270), (glsupport::Rgba{255, 255, 255, 255})) << "the logo over it, bottom left";
    std::filesystem::remove(cocos2d::FileUtils::getInstance()->getWritablePath() + "screenshot.png");
  }
}

}  // namespace
