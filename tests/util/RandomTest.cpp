/*
 * Pins the generator's output: the reference sequence from the default seed, how the first draw of
 * a fresh generator becomes each integer and float result, the ranges of integer draws with
 * negative and swapped bounds, the all-zero state, when randBool draws, and resuming a sequence
 * from a saved seed. Floats are compared as bit patterns through bits(), so a change in rounding
 * fails too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "TestBits.h"
#include "zem/util/Random.h"

using testutil::bits;
using zem::util::Random;

TEST(Random, DefaultSeedGivesThePublishedReferenceSequence) {
  Random r;
  EXPECT_EQ(r.next(), 3701687786u);
  EXPECT_EQ(r.next(), 458299110u);
  EXPECT_EQ(r.next(), 2500872618u);
  EXPECT_EQ(r.next(), 3633119408u);
  const auto d = Random::Seed::Default();
  EXPECT_EQ(d.x, 123456789u);
  EXPECT_EQ(d.y, 362436069u);
  EXPECT_EQ(d.z, 521288629u);
  EXPECT_EQ(d.w, 88675123u);
}

TEST(Random, FirstDrawsOfAFreshGenerator) {
  // The first draw is 3701687786. With the top bit masked it is 1554204138, which is exactly 6 ×
  // 259034023, so rand(6) gives 0. Its low 16 bits are 17898, the numerator randNF divides by
  // 65536.
  EXPECT_EQ(Random().rand(6), 0);
  EXPECT_EQ(bits(Random().randNF()), bits(17898.0f / 65536.0f));
  // A zero span yields the whole masked draw: rand(0) returns it as is, and rand(7, 7) adds the
  // lower bound 7.
  EXPECT_EQ(Random().rand(0), static_cast<std::int32_t>(3701687786u & 0x7FFFFFFFu));
  EXPECT_EQ(Random().rand(7, 7), 7 + static_cast<std::int32_t>(3701687786u & 0x7FFFFFFFu));
  // randF scales the same 17898/65536 over the span 6 - 2 = 4 and adds the low end; randAF maps it
  // onto -1 to 1 the same way.
  EXPECT_EQ(bits(Random().randF(2.0f, 6.0f)), bits(2.0f + (17898.0f / 65536.0f) * 4.0f));
  EXPECT_EQ(bits(Random().randAF()), bits(-1.0f + (17898.0f / 65536.0f) * 2.0f));
}

TEST(Random, RangesOfIntegerDraws) {
  Random r;
  for (int i = 0; i < 2000; ++i) {
    // A negative bound acts by its size: rand(-5) stays in 0..4.
    int a = r.rand(-5);
    EXPECT_TRUE(a >= 0 && a <= 4) << a;
    int b = r.rand(5, 2);  // bounds the wrong way round
    EXPECT_TRUE(b >= 5 && b <= 7) << b;
    // The low end is included and the high end excluded, so 3 never comes back.
    int c = r.rand(-3, 3);
    EXPECT_TRUE(c >= -3 && c <= 2) << c;
    float f = r.randNF();
    EXPECT_TRUE(f >= 0.0f && f < 1.0f);
  }
  // Extreme bounds wrap instead of overflowing.
  r.rand(INT_MIN, INT_MAX);
  r.rand(INT_MAX, INT_MIN);
  r.rand(INT_MIN);
}

TEST(Random, ZeroStateDrawsZeroForEver) {
  // An all-zero state stays all zero, so every draw is 0, and randBool answers only whether its
  // chance is at least 0.
  Random r(Random::Seed{0, 0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.rand(10), 0);
    EXPECT_EQ(r.randNF(), 0.0f);
    EXPECT_TRUE(r.randBool(0.01f));
    EXPECT_FALSE(r.randBool(-0.01f));
  }
}

TEST(Random, RandBool) {
  Random skipped;
  EXPECT_FALSE(skipped.randBool(0.0f));
  // -0.0f compares equal to zero, so it takes the same no-draw path as 0.0f.
  EXPECT_FALSE(skipped.randBool(-0.0f));
  EXPECT_EQ(skipped.next(), 3701687786u);  // zero chances draw nothing

  Random always;
  EXPECT_TRUE(always.randBool(1.0f));
  EXPECT_EQ(always.next(), 458299110u);  // but a certain chance does draw
  Random nan;
  EXPECT_FALSE(nan.randBool(NAN));
  // First randNF is 17898/65536 = 0.2731...: true at that chance, false just below.
  EXPECT_TRUE(Random().randBool(17898.0f / 65536.0f));
  EXPECT_FALSE(Random().randBool(17897.0f / 65536.0f));
}

TEST(Random, SeedRoundTripResumesTheSequence) {
  Random a;
  a.next();
  a.next();
  Random::Seed s = a.randSeed();
  Random b(Random::Seed{1, 2, 3, 4});
  // randSeed(s) installs s and returns the state now in place, so back.w matches s.w rather than
  // the 4 it replaced.
  Random::Seed back = b.randSeed(s);
  EXPECT_EQ(back.w, s.w);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next(), b.next());
  EXPECT_EQ(b.randSeed().x, a.randSeed().x);
}
