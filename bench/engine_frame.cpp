// One engine frame over 1,010 sprites three levels below the scene, every one moved each frame: the
// visit, the node-to-world transforms, the sprites' commands and the renderer's batching into one
// vertex buffer. The anchor is the bare work of the same frame: the same matrix products and vertex
// writes in a plain loop. GL runs on Mesa's no-op driver, so neither side pays for the rasteriser.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "RatioReporter.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "base/CCDirector.h"
#include "math/Mat4.h"
#include "platform/CCGLSurface.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"

using namespace cocos2d;

namespace {

constexpr int kPanels = 10;
constexpr int kRowsPerPanel = 10;
constexpr int kItemsPerRow = 9;
constexpr float kSize = 8.0f;

// What one node of the tree is: its parent (-1 for the scene's children) and its fixed transform parts.
struct NodeSpec {
  int parent;
  float rotation;
  float scale;
};

std::vector<NodeSpec> treeSpec() {
  std::vector<NodeSpec> spec;
  for (int p = 0; p < kPanels; ++p) {
    const int panel = int(spec.size());
    spec.push_back({-1, float(p * 3), 1.25f});
    for (int r = 0; r < kRowsPerPanel; ++r) {
      const int row = int(spec.size());
      spec.push_back({panel, float(r * 5), 0.9f});
      for (int i = 0; i < kItemsPerRow; ++i) spec.push_back({row, float(i * 7), 1.0f});
    }
  }
  return spec;
}

Vec2 positionAt(std::size_t index, float t) {
  return Vec2(float(index % 37) + t, float(index % 23) - t);
}

// Allocations per frame once warm (operator new; the GL driver's own are not seen).
double frameAllocations = 0;

void BM_EngineFrame(benchmark::State& state) {
  Director* director = Director::getInstance();
  auto* white = new Texture2D();
  const std::vector<unsigned char> pixels(4 * 8 * 8, 255);
  white->initWithData(pixels.data(), ssize_t(pixels.size()), Texture2D::PixelFormat::RGBA8888, 8, 8, Size(8, 8));

  Scene* scene = Scene::create();
  scene->retain();
  const std::vector<NodeSpec> spec = treeSpec();
  std::vector<Sprite*> sprites;
  for (const NodeSpec& s : spec) {
    Sprite* sprite = Sprite::createWithTexture(white, Rect(0, 0, kSize, kSize));
    sprite->setRotation(s.rotation);
    sprite->setScale(s.scale);
    (s.parent < 0 ? static_cast<Node*>(scene) : sprites[std::size_t(s.parent)])->addChild(sprite);
    sprites.push_back(sprite);
  }
  Renderer* renderer = director->getRenderer();
  float t = 0.0f;
  frameAllocations = allocation_count::countedLoop(state, [&] {
    t += 1.0f;
    for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->setPosition(positionAt(i, t));
    scene->visit(renderer, Mat4::IDENTITY, 0);
    renderer->render();
  });
  state.counters["batches"] = double(renderer->getDrawnBatches());
  state.counters["vertices"] = double(renderer->getDrawnVertices());
  scene->release();
  white->release();
}
BENCHMARK(BM_EngineFrame);

// The same frame without the engine: each node's local matrix (translation, rotation, scale, anchor),
// its product with the parent's world matrix, and the four world-space vertices and six indices of its
// quad written into one buffer.
void BM_BareFrame(benchmark::State& state) {
  const std::vector<NodeSpec> spec = treeSpec();
  struct Bare {
    int parent;
    float cosR, sinR, scale;
    Mat4 world;
  };
  std::vector<Bare> nodes;
  for (const NodeSpec& s : spec) {
    const float radians = -s.rotation * 0.01745329252f;
    nodes.push_back({s.parent, std::cos(radians), -std::sin(radians), s.scale, Mat4()});
  }
  const V3F_C4B_T2F corners[4] = {{Vec3(0, kSize, 0), Color4B::WHITE, Tex2F(0, 0)},
                                  {Vec3(0, 0, 0), Color4B::WHITE, Tex2F(0, 1)},
                                  {Vec3(kSize, kSize, 0), Color4B::WHITE, Tex2F(1, 0)},
                                  {Vec3(kSize, 0, 0), Color4B::WHITE, Tex2F(1, 1)}};
  std::vector<V3F_C4B_T2F> verts(nodes.size() * 4);
  std::vector<unsigned short> indices(nodes.size() * 6);
  const float anchor = -kSize / 2;
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      Bare& n = nodes[i];
      const Vec2 position = positionAt(i, t);
      Mat4 local;
      local.m[0] = n.cosR * n.scale;
      local.m[1] = n.sinR * n.scale;
      local.m[4] = -n.sinR * n.scale;
      local.m[5] = n.cosR * n.scale;
      local.m[12] = position.x + local.m[0] * anchor + local.m[4] * anchor;
      local.m[13] = position.y + local.m[1] * anchor + local.m[5] * anchor;
      n.world = n.parent < 0 ? local : nodes[std::size_t(n.parent)].world * local;
      V3F_C4B_T2F* out = &verts[i * 4];
      for (int k = 0; k < 4; ++k) {
        out[k] = corners[k];
        n.world.transformPoint(&out[k].vertices);
      }
      const auto base = static_cast<unsigned short>(i * 4);
      unsigned short* index = &indices[i * 6];
      for (unsigned short k : {0, 1, 2, 3, 2, 1}) *index++ = static_cast<unsigned short>(base + k);
    }
    benchmark::DoNotOptimize(verts.data());
    benchmark::DoNotOptimize(indices.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareFrame);

}  // namespace

int main(int argc, char** argv) {
  // Mesa's no-op driver: GL calls are validated and dropped, nothing is rasterised. The driver still
  // copies each frame's vertex buffer into storage it allocates anew; keeping that in the heap spares
  // both sides the kernel's page faults, which are no part of either.
  setenv("GALLIUM_NOOP", "1", 0);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GLSurface::Config config;
  config.width = 720;
  config.height = 1280;
  config.visible = false;
  std::unique_ptr<GLSurface> surface = GLSurface::create(config);
  if (!surface) {
    std::fprintf(stderr, "engine_frame: no OpenGL ES context\n");
    return 1;
  }
  surface->makeCurrent();
  Director::getInstance()->attachGLContext(Size(720, 1280));

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ours = reporter.times.find("BM_EngineFrame");
  auto anchor = reporter.times.find("BM_BareFrame");
  if (ours != reporter.times.end() && anchor != reporter.times.end() && anchor->second > 0)
    std::printf("ratio engine-frame %.2f\n", ours->second / anchor->second);
  std::printf("allocations engine-frame %g per frame\n", frameAllocations);

  Director* director = Director::getInstance();
  director->end();
  director->mainLoop();
  return 0;
}
