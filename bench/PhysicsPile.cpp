// A pile of bodies dropped into a static container, stepped at 1/30 s: the physics wrapper (manager,
// bodies, contact listener and results) against raw Box2D with an empty contact listener, making the
// same Box2D calls in the same order. Both must end with the same positions, to the bit.
// Prints `ratio physics-<size> <wrapper/raw>` for each pile size.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include "AllocationCount.h"
#include "RatioReporter.h"
#include "b2dw/Body.h"
#include "b2dw/Manager.h"

namespace {

constexpr int kSteps = 90;
constexpr int kColumns = 30;
constexpr float kSpacing = 0.6f;
constexpr float kHalfSize = 0.25f;
const int kSizes[] = {100, 300, 1000};

b2Vec2 slotOf(int i) {
  return b2Vec2(-0.5f * kSpacing * kColumns + kSpacing * static_cast<float>(i % kColumns) + 0.1f * (i / kColumns % 2),
                1.0f + kSpacing * static_cast<float>(i / kColumns));
}

struct Wall {
  b2Vec2 size, centre;
};
const Wall kWalls[] = {{{24.0f, 1.0f}, {0.0f, -0.5f}}, {{1.0f, 60.0f}, {-12.0f, 30.0f}}, {{1.0f, 60.0f}, {12.0f, 30.0f}}};

// ---- The wrapper ----

struct WrapperPile {
  explicit WrapperPile(int size) : manager(b2dw::Manager::New()) {
    b2dw::BodyInfo info;
    info.categoryBit = 1;
    info.isNoSleep = true;
    b2dw::ShapeInfo shape;
    shape.mass = 1.0f;
    shape.friction = 0.5f;
    container = b2dw::Body::New();
    container->initForStaticObject({}, info);
    for (const Wall& w : kWalls) {
      container->addRectShape({w.size.x, w.size.y}, {w.centre.x, w.centre.y}, shape);
    }
    container->setEnableUpdate(true);
    for (int i = 0; i < size; ++i) {
      b2dw::Body* body = b2dw::Body::New();
      b2Vec2 p = slotOf(i);
      body->initForDynamicObject({p.x, p.y}, info);
      if (i % 2 == 0) {
        body->addRectShape({2.0f * kHalfSize, 2.0f * kHalfSize}, {}, shape);
      } else {
        body->addCircleShape(kHalfSize, {}, shape);
      }
      body->setEnableUpdate(true);
      bodies.push_back(body);
    }
  }
  ~WrapperPile() {
    for (b2dw::Body* body : bodies) {
      b2dw::Body::Delete(body);
    }
    b2dw::Body::Delete(container);
    b2dw::Manager::Delete(manager);
  }
  void step() { manager->step(); }
  b2Vec2 position(int i) const { return bodies[i]->b2body()->GetPosition(); }

  b2dw::Manager* manager;
  b2dw::Body* container;
  std::vector<b2dw::Body*> bodies;
};

// ---- Raw Box2D, the same calls ----

class EmptyListener : public b2ContactListener {
public:
  void BeginContact(b2Contact*) override {}
  void EndContact(b2Contact*) override {}
  void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
};

struct RawPile {
  explicit RawPile(int size) : world(b2Vec2(0.0f, -9.8f)) {
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
    world.SetContactListener(&listener);
    b2Body* container = makeBody(b2_staticBody, b2Vec2(0.0f, 0.0f));
    for (const Wall& w : kWalls) {
      b2PolygonShape box;
      box.SetAsBox(0.5f * w.size.x, 0.5f * w.size.y, w.centre, 0.0f);
      addShape(container, box);
    }
    container->SetEnabled(true);
    for (int i = 0; i < size; ++i) {
      b2Body* body = makeBody(b2_dynamicBody, slotOf(i));
      if (i % 2 == 0) {
        b2PolygonShape box;
        box.SetAsBox(kHalfSize, kHalfSize, b2Vec2(0.0f, 0.0f), 0.0f);
        addShape(body, box);
      } else {
        b2CircleShape circle;
        circle.m_radius = kHalfSize;
        addShape(body, circle);
      }
      body->SetEnabled(true);
      bodies.push_back(body);
    }
  }
  b2Body* makeBody(b2BodyType type, b2Vec2 position) {
    b2BodyDef def;
    def.type = type;
    def.position = position;
    def.angularDamping = 0.75f;
    def.allowSleep = false;
    def.enabled = false;
    return world.CreateBody(&def);
  }
  static void addShape(b2Body* body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.5f;
    def.density = 0.0f;
    def.filter.categoryBits = 1;
    b2Fixture* fixture = body->CreateFixture(&def);
    b2MassData area;
    shape.ComputeMass(&area, 1.0f);
    fixture->SetDensity(1.0f / area.mass);
    body->ResetMassData();
  }
  void step() { world.Step(1.0f / 30.0f, 36, 6); }
  b2Vec2 position(int i) const { return bodies[i]->GetPosition(); }

  EmptyListener listener;
  b2World world;
  std::vector<b2Body*> bodies;
};

// The time this thread ran: other work on a shared machine disturbs it less than the wall clock does.
double threadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

template <class Pile>
double secondsToStep(int size) {
  Pile pile(size);
  double start = threadSeconds();
  for (int s = 0; s < kSteps; ++s) {
    pile.step();
  }
  double seconds = threadSeconds() - start;
  benchmark::DoNotOptimize(pile.position(0));
  return seconds;
}

// The fastest run of each kind, the least disturbed by other work on the machine.
struct Fastest {
  double wrapper = 1e30;
  double raw = 1e30;
};
std::map<int, Fastest> fastest;

// Raw and wrapped piles take turns, so that both meet the same load on the machine.
void pileBenchmark(benchmark::State& state) {
  int size = static_cast<int>(state.range(0));
  Fastest& best = fastest[size];
  for (auto _ : state) {
    double raw = secondsToStep<RawPile>(size);
    double wrapper = secondsToStep<WrapperPile>(size);
    best.raw = std::min(best.raw, raw);
    best.wrapper = std::min(best.wrapper, wrapper);
    state.SetIterationTime(wrapper);
  }
  state.counters["raw_ms"] = best.raw * 1e3;
  state.counters["wrapper_ms"] = best.wrapper * 1e3;
}

bool samePositions(int size) {
  WrapperPile wrapper(size);
  RawPile raw(size);
  for (int s = 0; s < kSteps; ++s) {
    wrapper.step();
    raw.step();
  }
  for (int i = 0; i < size; ++i) {
    b2Vec2 a = wrapper.position(i);
    b2Vec2 b = raw.position(i);
    if (std::memcmp(&a, &b, sizeof a) != 0) {
      std::fprintf(stderr, "physics-%d: body %d ends at (%g, %g) wrapped, (%g, %g) raw\n", size, i, a.x, a.y, b.x, b.y);
      return false;
    }
  }
  return true;
}

// The wrapper's allocations per step once the pile has settled in (operator new; Box2D's own
// allocator takes its blocks with malloc and is not seen).
double stepAllocations(int size) {
  WrapperPile pile(size);
  for (int s = 0; s < kSteps / 2; ++s) pile.step();
  const std::uint64_t before = allocation_count::allocations();
  for (int s = kSteps / 2; s < kSteps; ++s) pile.step();
  return static_cast<double>(allocation_count::allocations() - before) / (kSteps - kSteps / 2);
}

}  // namespace

int main(int argc, char** argv) {
  for (int size : kSizes) {
    if (!samePositions(size)) {
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  for (int size : kSizes) {
    int runs = size >= 1000 ? 8 : size >= 300 ? 20 : 40;
    benchmark::RegisterBenchmark("pile", pileBenchmark)
        ->Arg(size)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [size, best] : fastest) {
    std::printf("ratio physics-%d %.3f\n", size, best.wrapper / best.raw);
  }
  for (int size : kSizes) std::printf("allocations physics-%d %g per step\n", size, stepAllocations(size));
  return 0;
}
