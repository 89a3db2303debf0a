#pragma once

namespace cocos2d {

// Writes one formatted line to stdout, prefixed like the engine's own log, and flushes it.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cocos2d
