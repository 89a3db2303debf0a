/*
 * Holds up to 32 touch pointers of one event and answers lookups by engine id or by bounds-checked
 * index.
 */
#include "c2dw/Touch.h"

#include "base/CCTouch.h"

namespace c2dw {

Touch::Touch(const std::vector<cocos2d::Touch*>& touches) {
  for (cocos2d::Touch* touch : touches) {
    // Later touches are ignored, so their ids are never found by the lookups below.
    if (touches_.isFull()) break;
    touches_.push(touch);
  }
}

int Touch::getIndex(int id) const {
  for (int i = 0; i < touches_.count(); ++i) {
    // The first match wins when ids repeat.
    if (touches_.at(i)->getID() == id) return i;
  }
  return 0;
}

bool Touch::isExistTouchId(int id) const {
  for (const cocos2d::Touch* touch : touches_) {
    if (touch->getID() == id) return true;
  }
  return false;
}

cocos2d::Vec2 Touch::getLocation(int index) const {
  if (index < 0 || index >= touches_.count()) return cocos2d::Vec2::ZERO;
  return touches_.at(index)->getLocation();
}

int Touch::getId(int index) const {
  if (index < 0 || index >= touches_.count()) return -1;
  return touches_.at(index)->getID();
}

}  // namespace c2dw
