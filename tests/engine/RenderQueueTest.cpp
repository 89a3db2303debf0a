/*
 * Renders through the Director's renderer on a GL test fixture and checks the results pixel by
 * pixel. `SetUp` returns early when the base fixture skips the test. Quads are queued as
 * `TrianglesCommand`s with a shared position-texture-colour program state, and a 1x1 white texture
 * is used by default. `renderFrame` flushes the queues and `readFramebuffer` reads back pixels,
 * with y counted upward from the bottom row. The tests cover texel placement and blending, vertex
 * tint, model-view applied to vertices, batching of one material, global Z order, and the order of
 * custom and group commands. Textures made here are owned by the fixture and released in
 * `TearDown`.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/CCDirector.h"
#include "platform/CCGL.h"
#include "platform/CCImage.h"
#include "renderer/CCCustomCommand.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/CCGroupCommand.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTrianglesCommand.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Quad;
using glsupport::Rgba;

class RenderQueueTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Skipped tests have no usable renderer, so set-up stops before touching it.
    if (IsSkipped()) return;
    renderer = Director::getInstance()->getRenderer();
    state =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(state, nullptr);
    white = makeTexture(1, 1, {255, 255, 255, 255});
  }

  // A texture (owned by the test) from RGBA pixels, rows top-down, nearest-neighbour filtered.
  Texture2D* makeTexture(int width, int height, const std::vector<unsigned char>& rgba) {
    // The image is only needed to fill the texture and is released straight after. Alias
    // parameters give nearest filtering, so each texel lands as one exact colour.
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), ssize_t(rgba.size()), width, height, 8));
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithImage(image));
    texture->setAliasTexParameters();
    image->release();
    owned.push_back(texture);
    return texture;
  }

  // The renderer keeps only the command's address, so the command and its quad must live until
  // `renderFrame` runs. A null texture or program state falls back to the white texture and the
  // shared state.
  void queue(TrianglesCommand& command, Quad& quad, float globalZ = 0, Texture2D* texture = nullptr,
             GLProgramState* programState = nullptr) {
    command.init(globalZ, (texture ? texture : white)->getName(), programState ? programState : state,
                 BlendFunc::ALPHA_NON_PREMULTIPLIED, quad.triangles(), Mat4::IDENTITY);
    renderer->addCommand(&command);
  }

  void TearDown() override {
    // Owned textures are released before the base fixture tears down the GL context.
    for (Texture2D* texture : owned) texture->release();
    RenderTest::TearDown();
  }

  Renderer* renderer = nullptr;
  GLProgramState* state = nullptr;
  Texture2D* white = nullptr;
  std::vector<Texture2D*> owned;
};

TEST_F(RenderQueueTest, TexturedQuadLandsOnExactPixels) {
  // 2x2 texture: red, green on the top row; blue, white (half transparent) below.
  Texture2D* texture =
      makeTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
  // The quad covers pixels 8 to 23 on each axis, with 24 excluded. Because rows count upward, the
  // top-left texel appears at (8, 23).
  Quad quad(8, 8, 24, 24);
  TrianglesCommand command;
  queue(command, quad, 0, texture);
  renderer->setClearColor(Color4F(0, 0, 0, 1));
  renderFrame();

  Pixels pixels = readFramebuffer();
  EXPECT_EQ(pixels.at(8, 23), (Rgba{255, 0, 0, 255}));   // top-left texel
  EXPECT_EQ(pixels.at(23, 23), (Rgba{0, 255, 0, 255}));  // top-right
  EXPECT_EQ(pixels.at(8, 8), (Rgba{0, 0, 255, 255}));    // bottom-left
  // Blending applies to alpha too: 0.5 * 0.5 + 1 * 0.5.
  EXPECT_TRUE(glsupport::near(pixels.at(23, 8), Rgba{128, 128, 128, 191}, 1)) << pixels.at(23, 8);
  EXPECT_EQ(pixels.at(7, 8), (Rgba{0, 0, 0, 255}));  // just outside
  EXPECT_EQ(pixels.at(24, 24), (Rgba{0, 0, 0, 255}));
  // A single quad of one material needs one batch.
  EXPECT_EQ(renderer->getDrawnBatches(), 1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RenderQueueTest, VertexColourTintsTheTexture) {
  // On the white texture, the tint passes through exactly, so the pixel equals the vertex colour.
  Quad quad(0, 0, 64, 64, 255, 128, 0, 255);
  TrianglesCommand command;
  queue(command, quad);
  renderFrame();
  EXPECT_EQ(readFramebuffer().at(32, 32), (Rgba{255, 128, 0, 255}));
}

TEST_F(RenderQueueTest, ModelViewIsAppliedOnTheCpu) {
  Quad quad(0, 0, 4, 4, 255, 0, 0, 255);
  Mat4 mv;
  Mat4::createTranslation(10, 20, 0, &mv);
  TrianglesCommand command;
  // Blending is off here. The translation by (10, 20) moves the 4x4 quad to cover 10..13 and
  // 20..23, which the checks below probe on both edges.
  command.init(0, white->getName(), state, BlendFunc::DISABLE, quad.triangles(), mv);
  renderer->addCommand(&command);
  renderFrame();
  Pixels pixels = readFramebuffer();
  EXPECT_EQ(pixels.at(10, 20), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixels.at(13, 23), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixels.at(14, 20), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pixels.at(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderQueueTest, ConsecutiveCommandsOfOneMaterialShareADrawCall) {
  Texture2D* other = makeTexture(1, 1, {0, 0, 255, 255});
  std::vector<Quad> quads;
  // Five adjacent quads, 8 pixels wide, give 4 vertices each, 20 in all, whatever the batching.
  for (int i = 0; i < 5; ++i) quads.emplace_back(float(i * 8), 0, float(i * 8 + 8), 8);
  TrianglesCommand commands[5];

  struct Case {
    const char* name;
    std::vector<bool> useOther;
    ssize_t batches;
  } cases[] = {
      {"one material", {false, false, false, false, false}, 1},
      {"a different texture in between", {false, false, true, false, false}, 3},
      {"alternating", {false, true, false, true, false}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same commands are re-initialised and queued again for each case.
    for (int i = 0; i < 5; ++i)
      queue(commands[i], quads[std::size_t(i)], 0, c.useOther[std::size_t(i)] ? other : white);
    renderFrame();
    EXPECT_EQ(renderer->getDrawnBatches(), c.batches);
    EXPECT_EQ(renderer->getDrawnVertices(), 20);
    Pixels pixels = readFramebuffer();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(pixels.at(i * 8 + 4, 4),
                c.useOther[std::size_t(i)] ? (Rgba{0, 0, 255, 255}) : (Rgba{255, 255, 255, 255}));
  }
}

TEST_F(RenderQueueTest, GlobalZGroupsDrawInOrder) {
  // All quads overlap; the one drawn last shows. Queue order: z 1, z 0, z -1, z 0.5, z 0.
  Quad red(0, 0, 64, 64, 255, 0, 0), green(0, 0, 64, 64, 0, 255, 0), blue(0, 0, 64, 64, 0, 0, 255),
      yellow(0, 0, 32, 64, 255, 255, 0), cyan(0, 0, 64, 32, 0, 255, 255);
  TrianglesCommand c1, c2, c3, c4, c5;
  queue(c1, red, 1.0f);
  queue(c2, green, 0.0f);
  queue(c3, blue, -1.0f);
  queue(c4, yellow, 0.5f);
  queue(c5, cyan, 0.0f);
  renderFrame();
  Pixels pixels = readFramebuffer();
  // Order: blue (-1), green, cyan (0, queue order), yellow (0.5), red (1).
  EXPECT_EQ(pixels.at(10, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixels.at(50, 50), (Rgba{255, 0, 0, 255}));

  // `red` is not queued again, which shows the queue was emptied by the last frame. Yellow covers
  // only x below 32 and cyan only y below 32.
  queue(c2, green, 0.0f);
  queue(c3, blue, -1.0f);
  queue(c4, yellow, 0.5f);
  queue(c5, cyan, 0.0f);
  renderFrame();
  pixels = readFramebuffer();
  EXPECT_EQ(pixels.at(10, 10), (Rgba{255, 255, 0, 255}));  // yellow over cyan
  EXPECT_EQ(pixels.at(50, 10), (Rgba{0, 255, 255, 255}));  // cyan over green
  EXPECT_EQ(pixels.at(50, 50), (Rgba{0, 255, 0, 255}));    // green over blue
}

TEST_F(RenderQueueTest, CustomCommandsRunInQueueOrderAfterEarlierDraws) {
  Quad red(0, 0, 64, 64, 255, 0, 0);
  TrianglesCommand draw;
  queue(draw, red);
  std::vector<Rgba> seen;
  CustomCommand probe;
  probe.init(0);
  // The lambda reads pixel (5, 5) while the frame is being drawn, which shows what was already on
  // screen when the custom command ran.
  probe.func = [&] { seen.push_back(Pixels::read(5, 5, 1, 1).at(0, 0)); };
  renderer->addCommand(&probe);
  renderFrame();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (Rgba{255, 0, 0, 255}));  // the batch was flushed before the custom command ran
}

TEST_F(RenderQueueTest, GroupCommandsRunTheirQueueInPlace) {
  std::vector<int> order;
  CustomCommand first, inGroup, afterGroup, last;
  for (auto* c : {&first, &inGroup, &afterGroup, &last}) c->init(0);
  first.func = [&] { order.push_back(1); };
  inGroup.func = [&] { order.push_back(2); };
  afterGroup.func = [&] { order.push_back(3); };
  last.func = [&] { order.push_back(4); };

  GroupCommand group;
  renderer->addCommand(&first);
  // The group command sits in the main queue. Commands added between `pushGroup` and `popGroup` go
  // to the group's own queue and run where the group sits.
  group.init(0);
  renderer->addCommand(&group);
  renderer->pushGroup(group.getRenderQueueID());
  renderer->addCommand(&inGroup);
  renderer->popGroup();
  renderer->addCommand(&afterGroup);
  renderer->addCommand(&last);
  renderFrame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

  // The queues are empty after a render.
  order.clear();
  // With nothing queued, a second frame runs none of the previous commands.
  renderFrame();
  EXPECT_TRUE(order.empty());
}

}  // namespace
