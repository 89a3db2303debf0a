/*
 * Exercises the engine's texture cache and `Texture2D` on the GL test fixture: `writePng` writes
 * PNG files, the cache's `addImage` turns them into GL textures, and the tests read back sizes,
 * flags and cache contents. The director is shared by every test, so the cache and the content
 * scale factor carry over between tests. The scale test therefore puts the factor back to 1 when
 * it ends. The filter test draws a textured quad through the renderer and reads pixels from the
 * framebuffer to tell linear filtering from nearest filtering.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "base/CCDirector.h"
#include "platform/CCGL.h"
#include "platform/CCImage.h"
#include "platform/CCPngCodec.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "renderer/CCTrianglesCommand.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Quad;
using glsupport::Rgba;

using TextureCacheTest = glsupport::RenderTest;

TEST_F(TextureCacheTest, LoadsAPngOncePerFullPathAndPremultipliesAlpha) {
  // Two RGBA texels: the first is half transparent with alpha 128, the second is opaque.
  const std::string path = writePng("alpha.png", 2, 1, {200, 100, 50, 128, 10, 20, 30, 255});
  auto* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache->addImage(path);
  ASSERT_NE(texture, nullptr);
  // A second load of the same full path must return the cached texture, not a new one.
  EXPECT_EQ(cache->addImage(path), texture);
  EXPECT_EQ(cache->getTextureForKey(path), texture);
  EXPECT_EQ(texture->getPixelsWide(), 2);
  EXPECT_EQ(texture->getPixelsHigh(), 1);
  EXPECT_TRUE(texture->hasPremultipliedAlpha());
  EXPECT_EQ(texture->getContentSize().width, 2.0f);

  auto* image = new Image();
  // A separate `Image` decodes the file again, so its bytes can be checked directly. For the first
  // texel, 200*129>>8 = 100, 100*129>>8 = 50 and 50*129>>8 = 25. The opaque texel keeps 10, 20, 30
  // because (255+1)>>8 multiplies by one.
  ASSERT_TRUE(image->initWithImageFile(path));
  // c * (a + 1) >> 8
  EXPECT_EQ(std::vector<unsigned char>(image->getData(), image->getData() + 8),
            (std::vector<unsigned char>{100, 50, 25, 128, 10, 20, 30, 255}));
  image->release();

  // An opaque file is not premultiplied.
  Texture2D* opaque = cache->addImage(writePng("opaque.png", 1, 1, {1, 2, 3}, 3));
  ASSERT_NE(opaque, nullptr);
  EXPECT_FALSE(opaque->hasPremultipliedAlpha());
}

TEST_F(TextureCacheTest, ContentSizeIsInPoints) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(
      writePng("big.png", 8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 255)));
  ASSERT_NE(texture, nullptr);
  // The texture was loaded before the factor changed, yet its point size follows the new factor:
  // 8/2 = 4 by 6/2 = 3. The pixel size stays 8.
  Director::getInstance()->setContentScaleFactor(2.0f);
  EXPECT_EQ(texture->getContentSize().width, 4.0f);
  EXPECT_EQ(texture->getContentSize().height, 3.0f);
  EXPECT_EQ(texture->getContentSizeInPixels().width, 8.0f);
  // Puts the shared director back to 1 so that later tests see unscaled sizes.
  Director::getInstance()->setContentScaleFactor(1.0f);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNullAndALogLine) {
  const std::string good = writePng("good.png", 4, 4, std::vector<std::uint8_t>(64, 90));
  std::ifstream in(good, std::ios::binary);
  // The good file's bytes are the source for the truncated variant below.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [&](const std::string& name, const std::string& content) {
    // The process id in the name keeps concurrent runs apart. Each path goes into the fixture's
    // `files` list.
    const std::string path = (std::filesystem::temp_directory_path() / ("TextureCacheTest." + std::to_string(::getpid()) + "." + name)).string();
    std::ofstream(path, std::ios::binary) << content;
    files.push_back(path);
    return path;
  };
  auto* cache = Director::getInstance()->getTextureCache();
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"truncated", write("truncated.png", bytes.substr(0, bytes.size() - 30))},
      {"not an image", write("text.png", "hello")},
      {"empty", write("empty.png", "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stdout is captured separately for each case, so each failure must print its own message.
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache->addImage(c.path), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Couldn't create texture"), std::string::npos);
  }
  EXPECT_EQ(cache->addImage("/no/such/file.png"), nullptr);

  // Larger than the GL can hold.
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  auto* texture = new Texture2D();
  testing::internal::CaptureStdout();
  // A width one past the GL limit must be refused, even though no data is passed.
  EXPECT_FALSE(texture->initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, maxSize + 1, 1,
                                     Size(float(maxSize + 1), 1)));
  // A 4x4 RGBA8888 texture needs 4*4*4 = 64 bytes, but the length given is 8.
  EXPECT_FALSE(texture->initWithData(bytes.data(), 8, Texture2D::PixelFormat::RGBA8888, 4, 4, Size(4, 4)));
  // The capture covers both calls, but only the size message is looked for.
  EXPECT_NE(testing::internal::GetCapturedStdout().find("bigger than the supported"), std::string::npos);
  texture->release();
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsTexturesInUse) {
  auto* cache = Director::getInstance()->getTextureCache();
  const std::string usedPath = writePng("used.png", 1, 1, {1, 1, 1, 255});
  const std::string unusedPath = writePng("unused.png", 1, 1, {2, 2, 2, 255});
  Texture2D* used = cache->addImage(usedPath);
  ASSERT_NE(cache->addImage(unusedPath), nullptr);
  // The extra reference keeps `used` in use. `unused` is held only by the cache, so
  // `removeUnusedTextures` drops it.
  used->retain();
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->getTextureForKey(usedPath), used);
  EXPECT_EQ(cache->getTextureForKey(unusedPath), nullptr);
  used->release();
}

// A two-texel (black, white) texture stretched over the whole 64-pixel width.
TEST_F(TextureCacheTest, AliasAndAntiAliasParametersChooseTheFilter) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(
      writePng("bw.png", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255}));
  ASSERT_NE(texture, nullptr);
  // Textures start with linear filtering.
  EXPECT_TRUE(texture->isAntiAlias());
  auto* state =
      GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  auto* renderer = Director::getInstance()->getRenderer();
  Quad quad(0, 0, 64, 64);
  TrianglesCommand command;
  auto draw = [&] {
    // The command is initialised again before each frame, so it picks up the texture's current
    // filter.
    command.init(0, texture->getName(), state, BlendFunc::DISABLE, quad.triangles(), Mat4::IDENTITY);
    renderer->addCommand(&command);
    renderFrame();
    return readFramebuffer();
  };

  auto smooth = draw();
  // Linear filtering blends the two texels across the middle. Column 28 comes out around 100, well
  // clear of both black and white.
  EXPECT_GT(smooth.at(28, 10).r, 30);  // blended between the texels
  EXPECT_LT(smooth.at(28, 10).r, 225);

  texture->setAliasTexParameters();
  EXPECT_FALSE(texture->isAntiAlias());
  auto sharp = draw();
  // Nearest filtering splits the quad at 64/2 = 32: column 31 takes the black texel and column 32
  // the white one.
  EXPECT_EQ(sharp.at(31, 10), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(sharp.at(32, 10), (Rgba{255, 255, 255, 255}));

  texture->setAntiAliasTexParameters();
  // Switching back must give exactly the earlier blended value.
  EXPECT_EQ(draw().at(28, 10), smooth.at(28, 10));
}

}  // namespace
