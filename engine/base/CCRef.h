#pragma once

namespace cocos2d {

// Intrusive reference count. A new object starts at 1; release() deletes it when the count reaches 0.
class Ref {
 public:
  void retain();
  void release();
  // Queues one release() for the end of the frame (the current autorelease pool's drain).
  Ref* autorelease();
  unsigned int getReferenceCount() const { return _referenceCount; }

  virtual ~Ref();

  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

 protected:
  Ref();

  unsigned int _referenceCount;
};

// Member-function callback type of scheduled selectors.
using SEL_SCHEDULE = void (Ref::*)(float);

}  // namespace cocos2d

#define CC_SCHEDULE_SELECTOR(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
