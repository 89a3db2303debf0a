#pragma once

namespace cocos2d {

// Writes one formatted line to stderr, prefixed like the engine's own log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cocos2d
