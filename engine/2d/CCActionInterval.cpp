/*
 * Turns frame time into progress and builds composite actions on it. ActionInterval::step
 * accumulates dt after a discarded first tick and hands update() a t clamped to [0,1]. Sequence
 * splits that t at the first child's share of the total duration, and longer lists become
 * left-nested pairs. RepeatForever restarts its inner action each time it finishes, carrying the
 * overshoot, and DelayTime only lets time pass. Factories allocate without throwing, autorelease
 * on a successful init and delete on failure, and containers retain their children until their
 * destructor.
 */
#include "2d/CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "base/ccMacros.h"

namespace cocos2d {

namespace {

// The zero-length partner of a one-action Sequence.
class ExtraAction : public FiniteTimeAction {
 public:
  // Its duration stays 0, so a one-action Sequence splits at 1.
  static ExtraAction* create() {
    auto* action = new (std::nothrow) ExtraAction();
    if (action) action->autorelease();
    return action;
  }
  ExtraAction* clone() const override { return create(); }
  ExtraAction* reverse() const override { return create(); }
  void update(float /*time*/) override {}
  void step(float /*dt*/) override {}
};

}  // namespace

// ---- ActionInterval

bool ActionInterval::initWithDuration(float d) {
  // Never zero: the progress divides by it.
  _duration = d <= FLT_EPSILON ? FLT_EPSILON : d;
  _elapsed = 0.0f;
  _firstTick = true;
  return true;
}

// e.g. duration 2, steps of 0.5: t = 0, 0.25, 0.5, 0.75, then 1 on the fifth step, after which
// isDone() holds.
void ActionInterval::step(float dt) {
  if (_firstTick) {
    _firstTick = false;
    _elapsed = 0.0f;
  } else {
    _elapsed += dt;
  }
  // The second guard covers a duration set by setDuration, which skips the floor in
  // initWithDuration.
  update(std::max(0.0f, std::min(1.0f, _elapsed / std::max(_duration, FLT_EPSILON))));
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0.0f;
  _firstTick = true;
}

ActionInterval* ActionInterval::clone() const {
  CCASSERT(false, "ActionInterval::clone is not supported by this action");
  return nullptr;
}

ActionInterval* ActionInterval::reverse() const {
  CCASSERT(false, "ActionInterval::reverse is not supported by this action");
  return nullptr;
}

// ---- Sequence

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
  auto* sequence = new (std::nothrow) Sequence();
  if (sequence && sequence->initWithTwoActions(actionOne, actionTwo)) {
    sequence->autorelease();
    return sequence;
  }
  delete sequence;
  return nullptr;
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
  FiniteTimeAction* previous = actions.front();
  if (previous == nullptr) return nullptr;
  std::size_t i = 1;
  for (; i < actions.size() && actions[i] != nullptr; ++i)
    previous = createWithTwoActions(previous, actions[i]);
  // Folds left: a, b, c gives Sequence(Sequence(a, b), c); i stays 1 only when the second element
  // is null or absent, so one action is paired with an ExtraAction.
  if (i == 1) previous = createWithTwoActions(previous, ExtraAction::create());
  return static_cast<Sequence*>(previous);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& arrayOfActions) {
  if (arrayOfActions.empty()) return nullptr;
  std::vector<FiniteTimeAction*> actions(arrayOfActions.begin(), arrayOfActions.end());
  return createWithList(actions);
}

bool Sequence::initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
  if (actionOne == nullptr || actionTwo == nullptr) {
    CCLOG("Sequence::initWithTwoActions error: action is nullptr!!");
    return false;
  }
  ActionInterval::initWithDuration(actionOne->getDuration() + actionTwo->getDuration());
  _actions[0] = actionOne;
  actionOne->retain();
  _actions[1] = actionTwo;
  actionTwo->retain();
  return true;
}

Sequence::~Sequence() {
  CC_SAFE_RELEASE(_actions[0]);
  CC_SAFE_RELEASE(_actions[1]);
}

Sequence* Sequence::clone() const {
  return createWithTwoActions(_actions[0]->clone(), _actions[1]->clone());
}

Sequence* Sequence::reverse() const {
  // Reverses the order as well as each child: (a, b) becomes (reverse of b, reverse of a).
  return createWithTwoActions(_actions[1]->reverse(), _actions[0]->reverse());
}

void Sequence::startWithTarget(Node* target) {
  // e.g. children of 1 and 3 seconds: _split 0.25, and t 0.5 runs the second child at (0.5 - 0.25)
  // / 0.75 ≈ 0.33. A total at most FLT_EPSILON keeps _split at 0 when fresh, so the second child
  // gets everything.
  if (_duration > FLT_EPSILON) _split = _actions[0]->getDuration() / _duration;
  ActionInterval::startWithTarget(target);
  _last = -1;
}

void Sequence::stop() {
  if (_last != -1) _actions[_last]->stop();
  ActionInterval::stop();
}

void Sequence::update(float t) {
  int found;
  float newT;
  if (t < _split) {
    found = 0;
    newT = _split != 0.0f ? t / _split : 1.0f;
  } else {
    found = 1;
    newT = _split == 1.0f ? 1.0f : (t - _split) / (1.0f - _split);
  }

  // Finishing the first child at 1 before the second starts applies its end state even when a
  // large dt jumps past it in one update.
  if (found == 1) {
    if (_last == -1) {
      // The first action was skipped over: run it whole.
      _actions[0]->startWithTarget(_target);
      _actions[0]->update(1.0f);
      _actions[0]->stop();
    } else if (_last == 0) {
      _actions[0]->update(1.0f);
      _actions[0]->stop();
    }
  } else if (_last == 1) {
    // Going backwards.
    _actions[1]->update(0.0f);
    _actions[1]->stop();
  }

  // A finished child that is still current is not updated again; a child entered now is started
  // before its first update.
  if (found == _last && _actions[found]->isDone()) return;
  if (found != _last) _actions[found]->startWithTarget(_target);
  _actions[found]->update(newT);
  _last = found;
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  auto* repeat = new (std::nothrow) RepeatForever();
  if (repeat && repeat->initWithAction(action)) {
    repeat->autorelease();
    return repeat;
  }
  delete repeat;
  return nullptr;
}

bool RepeatForever::initWithAction(ActionInterval* action) {
  if (action == nullptr) {
    CCLOG("RepeatForever::initWithAction error:action is nullptr!");
    return false;
  }
  action->retain();
  _innerAction = action;
  return true;
}

RepeatForever::~RepeatForever() {
  CC_SAFE_RELEASE(_innerAction);
}

RepeatForever* RepeatForever::clone() const {
  return create(_innerAction->clone());
}

RepeatForever* RepeatForever::reverse() const {
  return create(_innerAction->reverse());
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The inner action is reset along with this one, so each run starts from its own t = 0.
  _innerAction->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  _innerAction->step(dt);
  if (_innerAction->isDone()) {
    // Carry the overshoot into the next round; step(0) first consumes the restarted action's first tick.
    float diff = _innerAction->getElapsed() - _innerAction->getDuration();
    // e.g. inner duration 1: elapsed 1.3 restarts at 0.3; elapsed 3.4 gives diff 2.4, which fmod
    // cuts to 0.4.
    if (diff > _innerAction->getDuration()) diff = std::fmod(diff, _innerAction->getDuration());
    _innerAction->startWithTarget(_target);
    _innerAction->step(0.0f);
    _innerAction->step(diff);
  }
}

// ---- DelayTime

DelayTime* DelayTime::create(float d) {
  auto* delay = new (std::nothrow) DelayTime();
  if (delay && delay->initWithDuration(d)) {
    delay->autorelease();
    return delay;
  }
  delete delay;
  return nullptr;
}

DelayTime* DelayTime::clone() const {
  return create(_duration);
}

DelayTime* DelayTime::reverse() const {
  // Waiting has no direction, so the reverse is another delay of the same length.
  return create(_duration);
}

}  // namespace cocos2d
