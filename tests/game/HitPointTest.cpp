// Hit points in tenths: the limited set with the hang rule, the caps of inc, the minimum limit, and
// arguments so large that their tenfold values would not fit 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "nobj/HitPoint.h"
#include "util/Decimal.h"

namespace {

using nobj::HitPoint;

// Extreme arguments: ten times either bound does not fit 32 bits, e.g. 2147483647 × 10.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// A Decimal from its tenfold value, so tenths(25) is 2.5 and tenths(301) is 30.1.
util::Decimal tenths(std::int32_t t) {
  util::Decimal d;
  d.setTenfoldValue(t);
  return d;
}

// One case: the operations run on a fresh HitPoint, then every accessor is compared with the row.
struct Row {
  const char* name;
  std::function<void(HitPoint&)> ops;
  // Tenfold values after the operations.
  std::int32_t value, prev, max, minLimit, hang;
  // The hang column is -1 where hang is off, which is what a new record and resetHangOnBorder
  // leave.
  bool dead, full, infinite;
  // Expected value over max, e.g. 1 tenth of 300 gives 0.1f / 30; 1 for a full or infinite record.
  float rate;
};

TEST(HitPointTest, OperationsTable) {
  const Row rows[] = {
      {"new record is infinite", [](HitPoint&) {}, 0, 0, 0, 0, -1, false, true, true, 1.0f},
      {"reset(30)", [](HitPoint& h) { h.reset(30); }, 300, 300, 300, 0, -1, false, true, false, 1.0f},
      {"hang: 15 hit by 20 keeps a tenth",
       [](HitPoint& h) {
         h.reset(30);
         h.setHangOnBorder(10);
         // At 15, on or above the threshold of 10, a hit of 20 would leave -5; the hang keeps one
         // tenth, and prev records the 150 before the hit.
         h.set(15);
         h.dec(20);
       },
       1, 150, 300, 0, 100, false, false, false, 0.1f / 30.0f},
      {"hang: a tenth hit by 1 dies (prev below the threshold)",
       [](HitPoint& h) {
         h.reset(30);
         h.setHangOnBorder(10);
         h.set(15);
         h.dec(20);
         // Prev is now 1 tenth, below the threshold of 100, so this hit kills.
         h.dec(1);
       },
       0, 1, 300, 0, 100, true, false, false, 0.0f},
      {"hang: exactly the threshold hit to 0 keeps a tenth",
       [](HitPoint& h) {
         h.reset(30);
         h.setHangOnBorder(10);
         h.set(10);
         // A value equal to the threshold still hangs: 10 - 10 leaves one tenth.
         h.dec(10);
       },
       1, 100, 300, 0, 100, false, false, false, 0.1f / 30.0f},
      {"hang off again: full to 0 dies",
       [](HitPoint& h) {
         h.reset(30);
         h.setHangOnBorder(10);
         h.resetHangOnBorder();
         h.dec(30);
       },
       0, 300, 300, 0, -1, true, false, false, 0.0f},
      {"hang applies to a negative inc",
       [](HitPoint& h) {
         h.reset(30);
         h.setHangOnBorder(10);
         h.inc(-40);
       },
       1, 300, 300, 0, 100, false, false, false, 0.1f / 30.0f},
      {"min limit stops damage",
       [](HitPoint& h) {
         h.reset(30);
         h.setMinLimit(5);
         // 30 - 100 stops at the limit of 5 (tenfold 50) instead of dying.
         h.dec(100);
       },
       50, 300, 300, 50, -1, false, false, false, 5.0f / 30.0f},
      {"min limit above max is the max and raises the value without touching prev",
       [](HitPoint& h) {
         h.reset(30);
         h.setMinLimit(5);
         h.dec(100);
         // 50 is above the max of 30, so the limit becomes 300 and lifts the value from 50 to 300.
         h.setMinLimit(50);
       },
       300, 300, 300, 300, -1, false, true, false, 1.0f},
      {"resetMinLimit", [](HitPoint& h) {
         h.reset(30);
         h.setMinLimit(5);
         h.resetMinLimit();
         h.dec(100);
       },
       0, 300, 300, 0, -1, true, false, false, 0.0f},
      {"inc is limited by max and sets prev",
       [](HitPoint& h) {
         h.reset(30);
         h.dec(10);
         h.inc(5);
         // 30 - 10 = 20, then 25 with prev 200, then 30 with prev 250: prev is the value before
         // the last change.
         h.inc(5);
       },
       300, 250, 300, 0, -1, false, true, false, 1.0f},
      {"toMax", [](HitPoint& h) {
         h.reset(30);
         h.set(2);
         // Prev keeps the 20 tenths that set left.
         h.toMax();
       },
       300, 20, 300, 0, -1, false, true, false, 1.0f},
      {"infinite record takes no damage",
       [](HitPoint& h) {
         // A max of 0 makes the record infinite; it counts as full and a hit leaves 0.
         h.reset(0);
         h.dec(5);
       },
       0, 0, 0, 0, -1, false, true, true, 1.0f},
      {"inc caps at 999999",
       [](HitPoint& h) {
         h.reset(3000000);
         h.set(500000);
         // 500000 + 600000 = 1100000 is cut to 999999 (tenfold 9999990), well under the max of
         // 3000000.
         h.inc(600000);
       },
       9999990, 5000000, 30000000, 0, -1, false, false, false, 999999.0f / 3000000.0f},
      {"decimal forms",
       [](HitPoint& h) {
         h.reset(30);
         h.dec(tenths(25));
         h.inc(tenths(3));
         // 30 - 2.5 = 27.5, + 0.3 = 27.8 (prev 278), then - 100 goes below 0 and dies.
         h.dec(tenths(1000));
       },
       0, 278, 300, 0, -1, true, false, false, 0.0f},
      // A negative max lies below the min limit of 0: the max is tested first and wins.
      {"a negative max wins over the min limit", [](HitPoint& h) {
         h.reset(-5);
         // -2 (tenfold -20) is above the max of -50, so the value is cut to -50 before the limit
         // of 0 is tried.
         h.set(-2);
       },
       -50, -50, -50, 0, -1, false, true, false, 1.0f},
      {"decimal set above max", [](HitPoint& h) {
         h.reset(30);
         h.set(tenths(301));
       },
       300, 300, 300, 0, -1, false, true, false, 1.0f},
      {"decimal inc caps at 999999",
       [](HitPoint& h) {
         h.reset(3000000);
         h.set(999990);
         // 999990 + 20 = 1000010 is cut to 999999.
         h.inc(tenths(200));
       },
       9999990, 9999900, 30000000, 0, -1, false, false, false, 999999.0f / 3000000.0f},
      // Arguments whose tenfold values leave 32 bits.
      {"dec(INT_MAX) kills", [](HitPoint& h) {
         h.reset(30);
         h.dec(kIntMax);
       },
       0, 300, 300, 0, -1, true, false, false, 0.0f},
      {"dec(INT_MIN) heals to max", [](HitPoint& h) {
         h.reset(30);
         h.set(1);
         // Subtracting INT_MIN is a heal of 2147483648, cut to the max of 300.
         h.dec(kIntMin);
       },
       300, 10, 300, 0, -1, false, true, false, 1.0f},
      {"inc(INT_MAX) caps", [](HitPoint& h) {
         h.reset(3000000);
         h.set(1);
         h.inc(kIntMax);
       },
       9999990, 10, 30000000, 0, -1, false, false, false, 999999.0f / 3000000.0f},
      {"inc(INT_MIN) falls to the min limit",
       [](HitPoint& h) {
         h.reset(3000000);
         h.setMinLimit(1);
         // The fall stops at the limit of 1, tenfold 10.
         h.inc(kIntMin);
       },
       10, 30000000, 30000000, 10, -1, false, false, false, 1.0f / 3000000.0f},
      {"reset(INT_MAX) saturates", [](HitPoint& h) { h.reset(kIntMax); }, kIntMax, kIntMax, kIntMax, 0, -1, false,
       true, false, 1.0f},
      {"set(INT_MIN) stops at the min limit", [](HitPoint& h) {
         h.reset(30);
         // Stops at the default limit of 0, which is death.
         h.set(kIntMin);
       },
       0, 300, 300, 0, -1, true, false, false, 0.0f},
      {"setMinLimit(INT_MAX) is the max", [](HitPoint& h) {
         h.reset(30);
         h.set(3);
         // The limit is cut to the max of 30 and lifts the value from 3 to 30.
         h.setMinLimit(kIntMax);
       },
       300, 300, 300, 300, -1, false, true, false, 1.0f},
      {"setHangOnBorder(INT_MAX) saturates", [](HitPoint& h) { h.setHangOnBorder(kIntMax); }, 0, 0, 0, 0,
       kIntMax, false, true, true, 1.0f},
      {"dec(INT_MIN) of a decimal at its lowest", [](HitPoint& h) {
         h.reset(30);
         // The lowest Decimal subtracted is a large heal, cut to the max.
         h.dec(tenths(kIntMin));
       },
       300, 300, 300, 0, -1, false, true, false, 1.0f},
  };
  // Each row starts from a new HitPoint, so no state carries over between rows.
  for (const Row& row : rows) {
    // Names the failing row in every report below.
    SCOPED_TRACE(row.name);
    HitPoint h;
    row.ops(h);
    EXPECT_EQ(h.get().tenfoldValue(), row.value);
    EXPECT_EQ(h.getPrev().tenfoldValue(), row.prev);
    EXPECT_EQ(h.getMax().tenfoldValue(), row.max);
    EXPECT_EQ(h.minLimit().tenfoldValue(), row.minLimit);
    EXPECT_EQ(h.hangOnBorder().tenfoldValue(), row.hang);
    EXPECT_EQ(h.isDead(), row.dead);
    EXPECT_EQ(h.isFull(), row.full);
    EXPECT_EQ(h.isInfinite(), row.infinite);
    // The rate is a float quotient, so it is compared within a few ULPs.
    EXPECT_FLOAT_EQ(h.rate(), row.rate);
  }
}

}  // namespace
