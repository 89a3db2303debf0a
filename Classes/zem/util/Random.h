#pragma once

#include <cstdint>
#include <type_traits>

namespace zem::util {

// xorshift128 generator. Its whole state is one Seed; every draw but randBool(0) takes exactly one step.
class Random {
public:
  // Script value struct "Zem.Util.Random.Seed": x, y, z, w at 0, 4, 8, 12; w is the last output.
  struct Seed {
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t z;
    std::uint32_t w;

    // The published xorshift128 start values.
    static Seed Default() { return {123456789u, 362436069u, 521288629u, 88675123u}; }
  };

  explicit Random(const Seed& seed = Seed::Default()) : seed_(seed) {}

  std::uint32_t next();

  // A non-negative 31-bit draw reduced modulo n (truncating, so a negative n behaves as |n|); n = 0
  // gives the unreduced draw.
  std::int32_t rand(std::int32_t n);
  // a + rand(b - a) in wrapping arithmetic: a .. b - 1 for a < b.
  std::int32_t rand(std::int32_t a, std::int32_t b);
  // One of 65536 evenly spaced values from 0 to 65535/65536.
  float randNF();
  float randF(float a, float b);
  // -1 up to, but excluding, 1.
  float randAF();
  // Draws r = randNF() and answers r <= p; p == 0 answers false without drawing.
  bool randBool(float p);

  Seed randSeed() const { return seed_; }
  Seed randSeed(const Seed& seed) {
    seed_ = seed;
    return seed_;
  }

private:
  Seed seed_;
};

static_assert(sizeof(Random::Seed) == 16 && std::is_trivially_copyable_v<Random::Seed>);
static_assert(sizeof(Random) == 16);

}  // namespace zem::util
