/*
 * Default bodies for the base: clone and reverse assert and give null, step and update only log,
 * and starting sets both the current and original target.
 */
#include "2d/CCAction.h"

#include "base/ccMacros.h"

namespace cocos2d {

Action* Action::clone() const {
  CCASSERT(false, "Action::clone must be overridden");
  return nullptr;
}

Action* Action::reverse() const {
  CCASSERT(false, "Action::reverse must be overridden");
  return nullptr;
}

void Action::startWithTarget(Node* target) {
  _originalTarget = _target = target;
}

void Action::step(float /*dt*/) {
  CCLOG("[Action step]. override me");
}

void Action::update(float /*time*/) {
  CCLOG("[Action update]. override me");
}

}  // namespace cocos2d
