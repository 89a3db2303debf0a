#pragma once

#include <vector>

#include "2d/CCAction.h"
#include "base/CCVector.h"

namespace cocos2d {

// An action that spreads update(t), t from 0 to 1, over its duration.
//
// Subclass contract: initialise with initWithDuration(); startWithTarget() overrides call the base first or
// last as their start values require; update(t) applies the state at t; clone() returns a new autoreleased,
// unstarted copy.
class ActionInterval : public FiniteTimeAction {
 public:
  float getElapsed() const { return _elapsed; }

  bool isDone() const override { return _elapsed >= _duration; }
  // The first step after start discards its dt (update(0)); later steps accumulate it.
  void step(float dt) override;
  void startWithTarget(Node* target) override;
  // Not supported by the base: subclasses that can be cloned or reversed override these.
  ActionInterval* clone() const override;
  ActionInterval* reverse() const override;

  // Durations below FLT_EPSILON become FLT_EPSILON.
  bool initWithDuration(float d);

 protected:
  ActionInterval() = default;

  float _elapsed = 0.0f;
  bool _firstTick = true;
};

// Runs its actions one after the other, as nested pairs.
class Sequence : public ActionInterval {
 public:
  // Null-terminated list: Sequence::create(a, b, c, nullptr). A single action is paired with an empty one.
  template <typename... Actions>
  static Sequence* create(FiniteTimeAction* action1, Actions... actions) {
    return createWithList({action1, static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* create(const Vector<FiniteTimeAction*>& arrayOfActions);
  static Sequence* createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);

  Sequence* clone() const override;
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  bool initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);

 protected:
  Sequence() = default;
  ~Sequence() override;

 private:
  // The actions up to the first null.
  static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

  FiniteTimeAction* _actions[2] = {nullptr, nullptr};
  float _split = 0.0f;
  int _last = -1;
};

// Repeats an interval action until it is removed; never done.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);

  ActionInterval* getInnerAction() const { return _innerAction; }

  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }

  bool initWithAction(ActionInterval* action);

 protected:
  RepeatForever() = default;
  ~RepeatForever() override;

 private:
  ActionInterval* _innerAction = nullptr;
};

// Waits for its duration.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float d);

  void update(float /*time*/) override {}
  DelayTime* clone() const override;
  DelayTime* reverse() const override;

 protected:
  DelayTime() = default;
};

}  // namespace cocos2d
