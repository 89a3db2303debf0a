/*
 * Tints a node for a set time as a cocos interval action. Creation is two-phase: a failed init
 * deletes the action, and a successful one is autoreleased. A clone copies the duration, delta and
 * sine flag. The start installs the tint state before the base start records the target, and each
 * step reads that state back from the target.
 */
#include "ChangeColorBy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "2d/CCNode.h"
#include "renderer/CCGLProgramState.h"

ChangeColorBy* ChangeColorBy::create(float duration, const cocos2d::Vec3& deltaColor, bool sine) {
  auto* action = new ChangeColorBy();
  if (!action->initWithDuration(duration, deltaColor, sine)) {
    delete action;
    return nullptr;
  }
  action->autorelease();
  return action;
}

bool ChangeColorBy::initWithDuration(float duration, const cocos2d::Vec3& deltaColor, bool sine) {
  if (!ActionInterval::initWithDuration(duration)) return false;
  deltaColor_ = deltaColor;
  sine_ = sine;
  return true;
}

ChangeColorBy* ChangeColorBy::clone() const { return create(_duration, deltaColor_, sine_); }

void ChangeColorBy::startWithTarget(cocos2d::Node* target) {
  // The flag is cleared first so that a reused action with no manager or target does not tint with
  // stale state.
  tinting_ = false;
  if (target) {
    const shader::Manager* manager = getSingleton();
    if (cocos2d::GLProgramState* state = manager ? manager->createProgramState() : nullptr) {
      target->setGLProgramState(state);
      tinting_ = true;
    }
  }
  ActionInterval::startWithTarget(target);
}

void ChangeColorBy::update(float t) {
  cocos2d::GLProgramState* state = _target ? _target->getGLProgramState() : nullptr;
  if (!state || !tinting_) return;
  // With sine, t = 0.5 gives sin(π/2) = 1, the full delta. t = 1 gives sin(π), which is about 0.
  t = std::clamp(t, -1.0f, 1.0f);
  const float f = sine_ ? std::sin(static_cast<float>(static_cast<double>(t) * std::numbers::pi)) : t;
  state->setUniformVec3(shader::Manager::kColorUniform, deltaColor_ * f);
}
