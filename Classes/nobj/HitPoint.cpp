/*
 * Keeps hit points as tenths and sends every change through set, which records the previous value,
 * clamps between the lower limit and the maximum, and applies the hang-on-border rule. inc and dec
 * saturate at the cap or at 0 before calling set.
 */
#include "nobj/HitPoint.h"

namespace nobj {

namespace {
std::int64_t tenfold(const util::Decimal& d) { return d.tenfoldValue(); }
std::int64_t tenfold(std::int32_t v) { return static_cast<std::int64_t>(v) * 10; }
}  // namespace

void HitPoint::reset(std::int32_t n) {
  max_.set(n);
  value_ = max_;
  prev_ = max_;
  minLimit_.setTenfoldValue(0);
  resetHangOnBorder();
}

void HitPoint::set(const util::Decimal& d) {
  prev_ = value_;
  if (tenfold(d) > tenfold(max_)) {
    value_ = max_;
  } else if (tenfold(d) < tenfold(minLimit_)) {
    value_ = minLimit_;
  } else {
    value_ = d;
  }
  // E.g. threshold 10 (tenfold 100): a value of 12 hit for 15 reaches set(0) with prev 12, so 0.1
  // is left; from 8 it stays 0. The off mark, tenfold -1, fails the first test.
  if (tenfold(hangOnBorder_) > 0 && tenfold(value_) == 0 && tenfold(prev_) >= tenfold(hangOnBorder_)) {
    value_.setTenfoldValue(1);
  }
}

void HitPoint::dec(std::int32_t v) {
  if (tenfold(value_) < tenfold(v)) {
    set(util::Decimal(0));
  } else {
    set(value_ - v);
  }
}

void HitPoint::dec(const util::Decimal& d) {
  if (tenfold(value_) < tenfold(d)) {
    set(util::Decimal(0));
  } else {
    set(value_ - d);
  }
}

void HitPoint::inc(std::int32_t v) {
  // Compared in 64 bits on whole units, so a huge v saturates at kCap before value_ + v is formed.
  if (static_cast<std::int64_t>(kCap) - value_.integerPart() < v) {
    set(util::Decimal(kCap));
  } else {
    set(value_ + v);
  }
}

void HitPoint::inc(const util::Decimal& d) {
  if (tenfold(kCap) - tenfold(value_) < tenfold(d)) {
    set(util::Decimal(kCap));
  } else {
    set(value_ + d);
  }
}

float HitPoint::rate() const {
  if (isInfinite()) return 1.0f;
  return value_.get() / max_.get();
}

void HitPoint::setMinLimit(std::int32_t v) {
  minLimit_.set(v);
  if (tenfold(max_) < tenfold(minLimit_)) minLimit_ = max_;
  if (!(tenfold(value_) > tenfold(minLimit_))) value_ = minLimit_;
}

}  // namespace nobj
