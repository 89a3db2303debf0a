#include "scn/Trace.h"

#include <cstdarg>
#include <cstdio>

#include "base/CCDirector.h"

namespace scn {

namespace {
TraceSink s_sink = nullptr;
}

void setTraceSink(TraceSink sink) { s_sink = sink; }

bool isTracing() { return s_sink != nullptr; }

void trace(const char* format, ...) {
  if (!s_sink) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  char line[600];
  // Frames count from 1: the main loop in progress, or the next one between frames.
  std::snprintf(line, sizeof(line), "%u %s", cocos2d::Director::getInstance()->getTotalFrames() + 1, text);
  s_sink(line);
}

}  // namespace scn
