#pragma once

#include <cstdint>

#include "util/Decimal.h"

namespace nobj {

// A character's hit points in tenths: current, previous and maximum value, a lower limit that damage
// cannot go below, and a hang-on-border threshold: a blow that takes the value from at least the
// threshold straight to 0 leaves a tenth. A maximum of 0 means the character cannot be hurt.
// Tenfold arguments saturate and every comparison is made on 64 bits, so huge arguments cannot wrap.
class HitPoint {
public:
  // The threshold's off mark: the tenfold value -1 (-0.1).
  static constexpr std::int32_t kHangOff = -1;
  static constexpr std::int32_t kCap = 999999;

  HitPoint() { reset(0); }

  void reset(std::int32_t n);
  void set(const util::Decimal& d);
  void set(std::int32_t v) { set(util::Decimal(v)); }
  void toMax() { set(max_); }
  void dec(std::int32_t v);
  void dec(const util::Decimal& d);
  void inc(std::int32_t v);
  void inc(const util::Decimal& d);

  bool isInfinite() const { return max_.tenfoldValue() == 0; }
  bool isDead() const { return !isInfinite() && value_.tenfoldValue() == 0; }
  bool isFull() const { return value_.tenfoldValue() == max_.tenfoldValue(); }
  float rate() const;

  util::Decimal get() const { return value_; }
  util::Decimal getPrev() const { return prev_; }
  util::Decimal getMax() const { return max_; }
  util::Decimal minLimit() const { return minLimit_; }
  void setMinLimit(std::int32_t v);
  void resetMinLimit() { minLimit_.setTenfoldValue(0); }
  util::Decimal hangOnBorder() const { return hangOnBorder_; }
  void setHangOnBorder(std::int32_t v) { hangOnBorder_.set(v); }
  void resetHangOnBorder() { hangOnBorder_.setTenfoldValue(kHangOff); }

private:
  util::Decimal value_;
  util::Decimal prev_;
  util::Decimal max_;
  util::Decimal minLimit_;
  util::Decimal hangOnBorder_;
};

static_assert(sizeof(HitPoint) == 20);

}  // namespace nobj
