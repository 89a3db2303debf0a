#pragma once

#include <vector>

#include "math/Vec2.h"
#include "zem/util/FixedArray.h"

namespace cocos2d {
class Touch;
}

namespace c2dw {

// The touches of one engine touch event, for the time the event is handled: the first 32 of the
// event's list, in its order, not retained.
class Touch {
public:
  static constexpr int kCapacity = 32;

  explicit Touch(const std::vector<cocos2d::Touch*>& touches);
  virtual ~Touch() = default;

  int count() const { return touches_.count(); }
  // The index of the first touch with the engine id; 0 when none has it (isExistTouchId tells).
  int getIndex(int id) const;
  bool isExistTouchId(int id) const;
  // The touch's location in GL coordinates; (0, 0) for an index outside 0 .. count - 1.
  cocos2d::Vec2 getLocation(int index) const;
  // The touch's engine id; -1 for an index outside 0 .. count - 1.
  int getId(int index) const;

private:
  zem::util::FixedArray<cocos2d::Touch*, kCapacity> touches_;
};

}  // namespace c2dw
