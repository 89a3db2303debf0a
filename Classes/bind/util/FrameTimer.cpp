/*
 * Binds util::FrameTimer as the value struct "Util.FrameTimer" with no constructors registered, so
 * scripts use the default-built value. It has start/resume/stop/clear, per-call update, onTime
 * queries and time readers.
 */
#include "bind/Registrar.h"
#include "bind/util/Namespace.h"
#include "util/FrameTimer.h"

namespace bind::util {

void registerFrameTimer(talavm::VMCore& vm) {
  using ::util::FrameTimer;
  StructType<"Util.FrameTimer", FrameTimer> t(vm);
  t.method<"void update()", &FrameTimer::update>();
  t.method<"bool isActive()const", &FrameTimer::isActive>();
  // start takes a uint and startInt takes an int, so scripts can start with either kind of count;
  // both take the same bool second argument.
  t.method<"void start(uint,bool)", &FrameTimer::start>();
  t.method<"void startInt(int,bool)", &FrameTimer::startInt>();
  t.method<"void resume()", &FrameTimer::resume>();
  t.method<"bool onTime()const", &FrameTimer::onTime>();
  t.method<"bool onTimeJust()const", &FrameTimer::onTimeJust>();
  t.method<"void stop()", &FrameTimer::stop>();
  t.method<"void clear()", &FrameTimer::clear>();
  // Past, rest and start times come back as uint; getNormalizedFrame returns a float.
  t.method<"uint getPastTime()const", &FrameTimer::getPastTime>();
  t.method<"uint getRestTime()const", &FrameTimer::getRestTime>();
  t.method<"uint getStartTime()const", &FrameTimer::getStartTime>();
  t.method<"float getNormalizedFrame()const", &FrameTimer::getNormalizedFrame>();
}

}  // namespace bind::util
