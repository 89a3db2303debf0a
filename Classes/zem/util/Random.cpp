/*
 * Advances a xorshift128 state held in seed_, and derives the integer, float and boolean draws
 * from calls of next.
 */
#include "zem/util/Random.h"

namespace zem::util {

std::uint32_t Random::next() {
  // Each step shifts the four words down one place; only w is new, mixed from the old x and the
  // old w.
  std::uint32_t t = seed_.x ^ (seed_.x << 11);
  seed_.x = seed_.y;
  seed_.y = seed_.z;
  seed_.z = seed_.w;
  seed_.w = seed_.w ^ (seed_.w >> 19) ^ t ^ (t >> 8);
  return seed_.w;
}

std::int32_t Random::rand(std::int32_t n) {
  auto r = static_cast<std::int32_t>(next() & 0x7FFFFFFFu);
  // r is non-negative, so neither the zero divisor nor INT_MIN % -1 can occur.
  return n == 0 ? r : r % n;
}

std::int32_t Random::rand(std::int32_t a, std::int32_t b) {
  // Unsigned subtraction keeps the span from overflowing: a = -2 and b = 3 give span 5, draws of 0
  // to 4, and results of -2 to 2.
  auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(rand(span)));
}

float Random::randNF() { return static_cast<float>(next() & 0xFFFFu) / 65536.0f; }

float Random::randF(float a, float b) {
  float d = b - a;
  return a + randNF() * d;
}

float Random::randAF() { return randF(-1.0f, 1.0f); }

bool Random::randBool(float p) {
  if (p == 0.0f) return false;
  return randNF() <= p;
}

}  // namespace zem::util
