// One engine frame over a 1000-node scene whose nodes all move, against the bare transform work of the same
// tree (each node's local matrix composed with its parent's).
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "2d/CCLayer.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "math/Mat4.h"

using namespace cocos2d;

namespace {

constexpr int kGroups = 50;
constexpr int kChildrenPerGroup = 19;

void BM_EngineFrame(benchmark::State& state) {
  Director* director = Director::getInstance();
  director->setFixedDeltaTime(1.0f / 30);
  Scene* scene = Scene::create();
  std::vector<Node*> nodes;
  for (int g = 0; g < kGroups; ++g) {
    Node* group = Node::create();
    group->setRotation(static_cast<float>(g));
    group->setScale(1.5f);
    scene->addChild(group);
    nodes.push_back(group);
    for (int c = 0; c < kChildrenPerGroup; ++c) {
      Node* child = Node::create();
      child->setContentSize(Size(10, 10));
      child->setAnchorPoint(Vec2(0.5f, 0.5f));
      child->setRotation(static_cast<float>(c * 7));
      group->addChild(child);
      nodes.push_back(child);
    }
  }
  director->runWithScene(scene);
  director->mainLoop();

  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f;
    for (Node* node : nodes) node->setPosition(t, -t);
    director->mainLoop();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
  director->end();
  director->mainLoop();
}
BENCHMARK(BM_EngineFrame);

// The anchor: the same matrices built and composed directly.
Mat4 localTransform(float x, float y, float rotation, float scale, float anchor) {
  float radians = -rotation * 0.01745329252f;
  float c = std::cos(radians), s = std::sin(radians);
  Mat4 m;
  m.m[0] = c * scale;
  m.m[1] = s * scale;
  m.m[4] = -s * scale;
  m.m[5] = c * scale;
  m.m[12] = x - (m.m[0] * anchor + m.m[4] * anchor);
  m.m[13] = y - (m.m[1] * anchor + m.m[5] * anchor);
  return m;
}

void BM_BareTransforms(benchmark::State& state) {
  std::vector<Mat4> world(kGroups * (kChildrenPerGroup + 1));
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f;
    std::size_t i = 0;
    for (int g = 0; g < kGroups; ++g) {
      Mat4 groupWorld = localTransform(t, -t, static_cast<float>(g), 1.5f, 0.0f);
      world[i++] = groupWorld;
      for (int c = 0; c < kChildrenPerGroup; ++c)
        world[i++] = groupWorld * localTransform(t, -t, static_cast<float>(c * 7), 1.0f, 5.0f);
    }
    benchmark::DoNotOptimize(world.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.size()));
}
BENCHMARK(BM_BareTransforms);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ours = reporter.times.find("BM_EngineFrame");
  auto anchor = reporter.times.find("BM_BareTransforms");
  if (ours != reporter.times.end() && anchor != reporter.times.end() && anchor->second > 0)
    std::printf("ratio engine_frame %.2f\n", ours->second / anchor->second);
  return 0;
}
