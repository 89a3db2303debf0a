#pragma once

#include <cstdint>

namespace util {

// A number with one decimal digit, held as ten times its value so that sums of tenths stay exact.
// Conversions from floats truncate toward zero; products round by adding 0.5 and truncating.
// Results beyond the int32 range saturate, and a not-a-number result gives 0.
// Script value struct "Util.Decimal" (4 bytes).
class Decimal {
public:
  Decimal() = default;
  Decimal(std::int32_t v) { set(v); }
  Decimal(float x) { set(x); }

  std::int32_t tenfoldValue() const { return tenfold_; }
  // Truncated toward zero.
  std::int32_t integerPart() const;
  float get() const { return static_cast<float>(tenfold_) * 0.1f; }
  bool isZero() const { return tenfold_ == 0; }

  void set(std::int32_t v);
  void set(float x);
  void set(const Decimal& d) { tenfold_ = d.tenfold_; }
  void setTenfoldValue(std::int32_t t) { tenfold_ = t; }

  void add(std::int32_t v);
  void add(float x);
  void add(const Decimal& d);
  void mul(std::int32_t v);
  void mul(float x);
  void mul(const Decimal& d);

  // -1, 0 or 1: the sign of this minus the argument, both as tenfold values (a float is truncated to
  // tenths first, so 1.2 compares equal to 1.25).
  std::int32_t compare(std::int32_t v) const;
  std::int32_t compare(float x) const;
  std::int32_t compare(const Decimal& d) const;

  bool operator==(std::int32_t v) const;
  // Within 0.0001 of the float value.
  bool operator==(float x) const;
  bool operator==(const Decimal& d) const { return tenfold_ == d.tenfold_; }
  bool operator<(std::int32_t v) const { return compare(v) < 0; }
  bool operator<(const Decimal& d) const { return tenfold_ < d.tenfold_; }

  Decimal operator+(std::int32_t v) const;
  Decimal operator+(float x) const;
  Decimal operator+(const Decimal& d) const;
  Decimal operator-(std::int32_t v) const;
  Decimal operator-(float x) const;
  Decimal operator-(const Decimal& d) const;
  Decimal operator*(std::int32_t v) const;
  Decimal operator*(float x) const;
  Decimal operator*(const Decimal& d) const;
  // Division multiplies by the float reciprocal of the divisor.
  Decimal operator/(std::int32_t v) const;
  Decimal operator/(float x) const;
  Decimal operator/(const Decimal& d) const;

private:
  std::int32_t tenfold_ = 0;
};

static_assert(sizeof(Decimal) == 4);

}  // namespace util
