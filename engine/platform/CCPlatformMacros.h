/*
 * Macros for deleting, retaining and releasing pointers, a create() generator and std::bind
 * shorthands for member callbacks. Each statement macro is wrapped in do { } while (0), so it acts
 * as one statement after an unbraced if or else.
 */
#pragma once

#include <functional>

// Ownership helpers and the two-phase creation pattern used by every engine class.

#define CC_SAFE_DELETE(p) \
  do {                    \
    delete (p);           \
    (p) = nullptr;        \
  } while (0)
#define CC_SAFE_DELETE_ARRAY(p) \
  do {                          \
    delete[](p);                \
    (p) = nullptr;              \
  } while (0)
// Unlike CC_SAFE_RELEASE_NULL, this leaves the pointer as it was, still pointing at the released
// object.
#define CC_SAFE_RELEASE(p) \
  do {                     \
    if (p) {               \
      (p)->release();      \
    }                      \
  } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
  do {                          \
    if (p) {                    \
      (p)->release();           \
      (p) = nullptr;            \
    }                           \
  } while (0)
#define CC_SAFE_RETAIN(p) \
  do {                    \
    if (p) {              \
      (p)->retain();      \
    }                     \
  } while (0)

// new, init(), autorelease; nullptr when init fails.
#define CREATE_FUNC(__TYPE__)                       \
  static __TYPE__* create() {                       \
    __TYPE__* pRet = new (std::nothrow) __TYPE__(); \
    if (pRet && pRet->init()) {                     \
      pRet->autorelease();                          \
      return pRet;                                  \
    }                                               \
    delete pRet;                                    \
    return nullptr;                                 \
  }

// Binds a member function to __target__. The digit is how many call arguments become placeholders,
// and any extra macro arguments are bound after them. ##__VA_ARGS__ drops the trailing comma when
// no extras are given.
#define CC_CALLBACK_0(__selector__, __target__, ...) std::bind(&__selector__, __target__, ##__VA_ARGS__)
#define CC_CALLBACK_1(__selector__, __target__, ...) \
  std::bind(&__selector__, __target__, std::placeholders::_1, ##__VA_ARGS__)
#define CC_CALLBACK_2(__selector__, __target__, ...) \
  std::bind(&__selector__, __target__, std::placeholders::_1, std::placeholders::_2, ##__VA_ARGS__)
#define CC_CALLBACK_3(__selector__, __target__, ...)                                                        \
  std::bind(&__selector__, __target__, std::placeholders::_1, std::placeholders::_2, std::placeholders::_3, \
            ##__VA_ARGS__)
