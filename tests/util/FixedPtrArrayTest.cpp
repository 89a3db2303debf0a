/*
 * Checks zem::util::FixedPtrArray, a fixed-capacity array that deletes the pointers it accepts.
 * Tracked logs its name and the array's count when it is destroyed, which shows the order and
 * timing of deletes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zem/util/FixedPtrArray.h"

using zem::util::FixedPtrArray;

namespace {
struct Base {
  virtual ~Base() = default;
};

// Records its destruction and what the array held at that moment.
struct Tracked : Base {
  Tracked(std::string name, std::vector<std::string>* log, const FixedPtrArray<Base, 4>* owner)
      : name(std::move(name)), log(log), owner(owner) {}
  ~Tracked() override { log->push_back(name + ":" + std::to_string(owner->count())); }
  std::string name;
  std::vector<std::string>* log;
  const FixedPtrArray<Base, 4>* owner;
};
}  // namespace

TEST(FixedPtrArray, DeletesLastFirstEachOutOfTheArrayBeforeItsDestructor) {
  std::vector<std::string> log;
  {
    FixedPtrArray<Base, 4> a;
    a.add(new Tracked("A", &log, &a));
    a.add(nullptr);
    a.add(new Tracked("B", &log, &a));
    a.add(new Tracked("C", &log, &a));
    EXPECT_EQ(a.at(3), a.back());
  }
  // C sees 3 and B sees 2, so entries go last first and each leaves the count before it is
  // deleted; the null slot is dropped without a delete, so A sees 0.
  EXPECT_EQ(log, (std::vector<std::string>{"C:3", "B:2", "A:0"}));
}

TEST(FixedPtrArray, ClearEmptiesAndTheArrayIsReusable) {
  std::vector<std::string> log;
  FixedPtrArray<Base, 4> a;
  a.add(new Tracked("A", &log, &a));
  a.clear();
  EXPECT_EQ(a.count(), 0);
  // After clear, back() and any at() within capacity give null.
  EXPECT_EQ(a.back(), nullptr);
  EXPECT_EQ(a.at(0), nullptr);
  a.add(new Tracked("B", &log, &a));
  EXPECT_EQ(a.count(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"A:0"}));
}

TEST(FixedPtrArray, FullArrayRefusesAndLeavesThePointerWithTheCaller) {
  FixedPtrArray<Base, 2> a;
  a.add(new Base);
  a.add(new Base);
  Base* extra = new Base;
  // A full array refuses the pointer and does not take ownership of it.
  a.add(extra);
  EXPECT_EQ(a.count(), 2);
  EXPECT_NE(a.back(), extra);
  delete extra;  // still ours: the array did not take it
}

TEST(FixedPtrArrayDeathTest, AtStopsOutsideTheCapacity) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FixedPtrArray<Base, 2> a;
  EXPECT_DEATH(a.at(2), "index 2 out of range 0..1");
  EXPECT_DEATH(a.at(-1), "out of range");
}
