#pragma once

#include <cassert>
#include <climits>
#include <cstdio>

#include "platform/CCPlatformMacros.h"

// Engine assertion: reports the message, then stops a debug build.
#define CCASSERT(cond, msg)                             \
  do {                                                  \
    if (!(cond)) {                                      \
      std::fprintf(stderr, "Assert failed: %s\n", msg); \
      assert(cond);                                     \
    }                                                   \
  } while (0)

// Diagnostic line on stderr in debug builds; nothing in release builds, as in the engine.
#ifdef NDEBUG
#define CCLOG(...) \
  do {             \
  } while (0)
#else
#define CCLOG(format, ...) std::fprintf(stderr, "cocos2d: " format "\n", ##__VA_ARGS__)
#endif

#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__)*0.01745329252f)  // PI / 180
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__)*57.29577951f)    // 180 / PI

// Timer repeat count meaning "until unscheduled".
#define CC_REPEAT_FOREVER (UINT_MAX - 1)

#define CC_INVALID_INDEX (-1)
