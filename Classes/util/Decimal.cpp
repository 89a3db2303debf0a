/*
 * Implements Decimal's arithmetic on the tenfold int32. Integer operands are scaled by 10 in 64
 * bits and the result is clamped to the int32 range. Float operands are scaled in single precision
 * and truncated, with NaN giving 0. Products with a float or another Decimal round by adding 0.5
 * before truncating, and division multiplies by the float reciprocal, so it takes on float
 * rounding.
 */
#include "util/Decimal.h"

#include <cmath>
#include <limits>

#include "zem/Math.h"

namespace util {

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// Every integer path ends here, so sums and products stop at the ends of the range instead of
// wrapping.
std::int32_t saturate(std::int64_t v) {
  return static_cast<std::int32_t>(v < kMin ? kMin : v > kMax ? kMax : v);
}

// (int) of a float, truncating toward zero, without the undefined cases.
std::int32_t truncate(float f) {
  if (std::isnan(f)) return 0;
  // 2147483648 is the first float beyond int32; values at or past either end clamp, and so do the
  // infinities.
  if (f >= 2147483648.0f) return static_cast<std::int32_t>(kMax);
  if (f <= -2147483648.0f) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(f);
}

std::int64_t tenfold(std::int32_t v) { return static_cast<std::int64_t>(v) * 10; }
// The scaled float is truncated: 1.25 becomes 12 tenths and -1.25 becomes -12.
std::int32_t tenfold(float x) { return truncate(x * 10.0f); }

std::int32_t sign(std::int64_t v) { return static_cast<std::int32_t>(zem::Math::Sign(v)); }
}  // namespace

// The value passes through a float: 123 tenths gives 12.3, truncated to 12, and -123 gives -12.
std::int32_t Decimal::integerPart() const { return truncate(static_cast<float>(tenfold_) * 0.1f); }

// Example: 7 is stored as 70; any value above 214748364 saturates.
void Decimal::set(std::int32_t v) { tenfold_ = saturate(tenfold(v)); }
void Decimal::set(float x) { tenfold_ = tenfold(x); }

void Decimal::add(std::int32_t v) { tenfold_ = saturate(tenfold_ + tenfold(v)); }
void Decimal::add(float x) { tenfold_ = saturate(static_cast<std::int64_t>(tenfold_) + tenfold(x)); }
void Decimal::add(const Decimal& d) { tenfold_ = saturate(static_cast<std::int64_t>(tenfold_) + d.tenfold_); }

void Decimal::mul(std::int32_t v) { tenfold_ = saturate(static_cast<std::int64_t>(tenfold_) * v); }
// Example: 25 tenths times 0.5 is 12.5, plus 0.5 gives 13. -25 times 0.5 is -12.5, plus 0.5 gives
// -12, so halves round toward positive.
void Decimal::mul(float x) { tenfold_ = truncate(static_cast<float>(tenfold_) * x + 0.5f); }
void Decimal::mul(const Decimal& d) {
  // The product of two tenfold values is a hundredfold value: scale back by 0.1 and round.
  std::int64_t p = static_cast<std::int64_t>(tenfold_) * d.tenfold_;
  // Example: 1.5 times 2.5 is 15 * 25 = 375 hundredths; 37.5 + 0.5 truncates to 38, which is 3.8.
  tenfold_ = truncate(static_cast<float>(p) * 0.1f + 0.5f);
}

// Example: 7 is compared as 70 tenths; the subtraction is done in 64 bits, so the sign is right
// even at the ends of the range.
std::int32_t Decimal::compare(std::int32_t v) const { return sign(tenfold_ - tenfold(v)); }
std::int32_t Decimal::compare(float x) const { return sign(static_cast<std::int64_t>(tenfold_) - tenfold(x)); }
std::int32_t Decimal::compare(const Decimal& d) const {
  return sign(static_cast<std::int64_t>(tenfold_) - d.tenfold_);
}

bool Decimal::operator==(std::int32_t v) const { return tenfold_ == tenfold(v); }
// Unlike compare, this tests the float value against a 1e-4 tolerance and does not compare tenfold
// values.
bool Decimal::operator==(float x) const { return zem::Math::Equals(get(), x, 1e-4f); }

Decimal Decimal::operator+(std::int32_t v) const {
  Decimal r(*this);
  r.add(v);
  return r;
}
Decimal Decimal::operator+(float x) const {
  Decimal r(*this);
  r.add(x);
  return r;
}
Decimal Decimal::operator+(const Decimal& d) const {
  Decimal r(*this);
  r.add(d);
  return r;
}
Decimal Decimal::operator-(std::int32_t v) const {
  Decimal r(*this);
  r.tenfold_ = saturate(tenfold_ - tenfold(v));
  return r;
}
Decimal Decimal::operator-(float x) const {
  Decimal r(*this);
  // The float is negated and added, so it truncates toward zero as addition does: 5.0 - 1.25 is 50
  // - 12 tenths, which is 3.8.
  r.add(-x);
  return r;
}
Decimal Decimal::operator-(const Decimal& d) const {
  Decimal r(*this);
  r.tenfold_ = saturate(static_cast<std::int64_t>(tenfold_) - d.tenfold_);
  return r;
}
Decimal Decimal::operator*(std::int32_t v) const {
  Decimal r(*this);
  r.mul(v);
  return r;
}
Decimal Decimal::operator*(float x) const {
  Decimal r(*this);
  r.mul(x);
  return r;
}
Decimal Decimal::operator*(const Decimal& d) const {
  Decimal r(*this);
  r.mul(d);
  return r;
}
// Example: 10 / 3 multiplies 100 tenths by 0.33333334; 33.33 + 0.5 truncates to 33, which is 3.3.
// A zero divisor gives an infinite reciprocal, so a nonzero value saturates and zero turns to NaN,
// which gives 0.
Decimal Decimal::operator/(std::int32_t v) const { return *this * (1.0f / static_cast<float>(v)); }
Decimal Decimal::operator/(float x) const { return *this * (1.0f / x); }
Decimal Decimal::operator/(const Decimal& d) const { return *this * (1.0f / d.get()); }

}  // namespace util
