/*
 * Pins down how `Ref` reference counts, `AutoreleasePool`s and the engine's `Vector` work
 * together. `Probe` counts its destructor runs in a test-owned int and can autorelease another
 * object from inside its destructor, which lets a test add to a pool while that pool drains. Tests
 * drain the engine's current pool directly through `PoolManager`, and a pool built on the stack
 * takes over as current for its scope. The `Vector` tests trace reference counts as elements are
 * added, copied, replaced and erased.
 */
#include <gtest/gtest.h>

#include "base/CCAutoreleasePool.h"
#include "base/CCRef.h"
#include "base/CCVector.h"

using namespace cocos2d;

namespace {

// A Ref that reports its destruction, and can autorelease another object while it dies.
class Probe : public Ref {
 public:
  explicit Probe(int* deaths, Ref* autoreleaseOnDeath = nullptr)
      : _deaths(deaths), _onDeath(autoreleaseOnDeath) {}
  ~Probe() override {
    ++*_deaths;
    // Autoreleasing during destruction is how `ObjectAutoreleasedDuringDrainWaitsForTheNextDrain`
    // adds an object to a pool that is already clearing.
    if (_onDeath) _onDeath->autorelease();
  }

  static Probe* create(int* deaths) {
    auto* probe = new Probe(deaths);
    probe->autorelease();
    return probe;
  }

 private:
  int* _deaths;
  Ref* _onDeath;
};

AutoreleasePool* framePool() {
  return PoolManager::getInstance()->getCurrentPool();
}

TEST(Ref, ReleaseDeletesAtZeroAndRetainDefers) {
  int deaths = 0;
  auto* probe = new Probe(&deaths);
  // An object made with `new` starts at a count of 1, owned by whoever made it.
  EXPECT_EQ(probe->getReferenceCount(), 1u);
  probe->retain();
  probe->release();
  EXPECT_EQ(deaths, 0);
  probe->release();
  EXPECT_EQ(deaths, 1);
}

TEST(AutoreleasePool, DefaultPoolIsTheEngineOne) {
  EXPECT_EQ(framePool()->getName(), "cocos2d autorelease pool");
}

TEST(AutoreleasePool, DrainFreesUnretainedAndKeepsRetained) {
  int deaths = 0;
  Probe* loose = Probe::create(&deaths);
  Probe* kept = Probe::create(&deaths);
  kept->retain();
  EXPECT_EQ(loose->getReferenceCount(), 1u);  // autorelease does not change the count
  EXPECT_TRUE(framePool()->contains(loose));

  // `clear` releases each pending entry once: `loose` goes from 1 to 0 and dies, `kept` goes from
  // 2 to 1, and both leave the pool.
  framePool()->clear();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  EXPECT_FALSE(framePool()->contains(kept));
  kept->release();
  EXPECT_EQ(deaths, 2);
}

TEST(AutoreleasePool, AutoreleasingTwiceReleasesTwice) {
  int deaths = 0;
  auto* probe = new Probe(&deaths);
  probe->retain();
  probe->autorelease();
  // Two autoreleases queue two releases. The count of 2 (from `new` plus `retain`) reaches 0 in
  // one clear.
  probe->autorelease();
  framePool()->clear();
  EXPECT_EQ(deaths, 1);
}

TEST(AutoreleasePool, ObjectAutoreleasedDuringDrainWaitsForTheNextDrain) {
  int deaths = 0;
  auto* late = new Probe(&deaths);
  auto* dying = new Probe(&deaths, late);
  dying->autorelease();

  framePool()->clear();
  EXPECT_EQ(deaths, 1);
  // `late` joined the pool during the clear and was not released by it; it waits for the next
  // clear.
  EXPECT_TRUE(framePool()->contains(late));
  framePool()->clear();
  EXPECT_EQ(deaths, 2);
}

TEST(AutoreleasePool, StackPoolBecomesCurrentAndDrainsOnScopeExit) {
  int deaths = 0;
  AutoreleasePool* outer = framePool();
  {
    // The stack pool becomes current on construction. On scope exit it releases its entries and
    // hands back the outer pool.
    AutoreleasePool inner;
    EXPECT_EQ(framePool(), &inner);
    Probe* probe = Probe::create(&deaths);
    EXPECT_TRUE(inner.contains(probe));
    EXPECT_FALSE(outer->contains(probe));
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(framePool(), outer);
}

TEST(Vector, RetainsWhatItHoldsAndReleasesWhatItDrops) {
  int deaths = 0;
  auto* a = new Probe(&deaths);
  auto* b = new Probe(&deaths);
  auto* c = new Probe(&deaths);
  {
    Vector<Probe*> v;
    v.pushBack(a);
    v.pushBack(b);
    v.insert(0, c);
    // `a` is at 2: one from `new`, one from `pushBack`.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_EQ(v.getIndex(c), 0);
    EXPECT_EQ(v.getIndex(nullptr), CC_INVALID_INDEX);

    Vector<Probe*> copy(v);
    EXPECT_EQ(b->getReferenceCount(), 3u);
    copy.clear();
    EXPECT_EQ(b->getReferenceCount(), 2u);

    // After the insert, the order is c, a, b, so index 2 holds `b`. It is released to 1, while
    // `a`, now held twice, reaches 3.
    v.replace(2, a);  // b dropped, a added again
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(a->getReferenceCount(), 3u);
    // With `true`, every occurrence of `a` is erased, taking it back to 1 and leaving only `c`.
    v.eraseObject(a, true);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(v.size(), 1);
  }
  // Leaving the scope released `c`'s vector reference.
  EXPECT_EQ(c->getReferenceCount(), 1u);
  a->release();
  b->release();
  c->release();
  EXPECT_EQ(deaths, 3);
}

TEST(Vector, EraseHandsBackTheNextPositionEvenWhenTheElementDies) {
  int deaths = 0;
  Vector<Probe*> v;
  for (int i = 0; i < 3; ++i) {
    auto* p = new Probe(&deaths);
    v.pushBack(p);
    // After this release, the vector holds the only reference to each probe.
    p->release();
  }
  Probe* last = v.at(2);
  // Erasing index 1 kills that probe, yet the returned iterator still points at what was index 2.
  auto next = v.erase(1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(*next, last);
}

}  // namespace
