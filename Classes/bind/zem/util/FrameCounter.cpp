/*
 * Binds zem::util::FrameCounter as the value struct "Zem.Util.FrameCounter", built from an int.
 * Reset and advance each have a no-argument and an int form, and there are end checks and frame,
 * total, rest and rate readers.
 */
#include "bind/Registrar.h"
#include "bind/zem/util/Namespace.h"
#include "zem/util/FrameCounter.h"

namespace bind::zem::util {

void registerFrameCounter(talavm::VMCore& vm) {
  using ::zem::util::FrameCounter;
  StructType<"Zem.Util.FrameCounter", FrameCounter> t(vm);
  t.constructor<"void this(int)", std::int32_t>();
  // reset and advance are overloaded, so overload<> casts each to its no-argument or int32_t form;
  // advanceStrict and toEnd are single functions bound directly.
  t.method<"void reset()", overload<void()>(&FrameCounter::reset)>();
  t.method<"void reset(int)", overload<void(std::int32_t)>(&FrameCounter::reset)>();
  t.method<"void advance()", overload<void()>(&FrameCounter::advance)>();
  t.method<"void advance(int)", overload<void(std::int32_t)>(&FrameCounter::advance)>();
  t.method<"void advanceStrict()", &FrameCounter::advanceStrict>();
  t.method<"void toEnd()", &FrameCounter::toEnd>();
  t.method<"bool isEnd()const", &FrameCounter::isEnd>();
  t.method<"int frame()const", &FrameCounter::frame>();
  t.method<"int totalFrame()const", &FrameCounter::totalFrame>();
  // restFrame returns an int, while rateFrame and invRateFrame return floats.
  t.method<"int restFrame()const", &FrameCounter::restFrame>();
  t.method<"float rateFrame()const", &FrameCounter::rateFrame>();
  t.method<"float invRateFrame()const", &FrameCounter::invRateFrame>();
}

}  // namespace bind::zem::util
