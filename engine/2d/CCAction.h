#pragma once

#include "base/CCRef.h"

namespace cocos2d {

class Node;

// Something that changes a node over time. The ActionManager calls step() once per frame until isDone().
class Action : public Ref {
 public:
  static const int INVALID_TAG = -1;

  // A new, autoreleased, not yet started copy.
  virtual Action* clone() const;
  // A new autoreleased action that undoes this one.
  virtual Action* reverse() const;

  virtual bool isDone() const { return true; }
  // Called by the ActionManager when the action is added (Node::runAction).
  virtual void startWithTarget(Node* target);
  // Called on natural completion only; removing an action does not stop() it. Overrides must call this.
  virtual void stop() { _target = nullptr; }
  virtual void step(float dt);
  // time runs from 0 to 1.
  virtual void update(float time);

  Node* getTarget() const { return _target; }
  void setTarget(Node* target) { _target = target; }
  Node* getOriginalTarget() const { return _originalTarget; }
  void setOriginalTarget(Node* originalTarget) { _originalTarget = originalTarget; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Action() = default;

  Node* _originalTarget = nullptr;
  // The node the action runs on; null before start and after stop.
  Node* _target = nullptr;
  int _tag = INVALID_TAG;
};

// An action with a duration.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return _duration; }
  void setDuration(float duration) { _duration = duration; }

  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override = 0;

 protected:
  FiniteTimeAction() = default;

  float _duration = 0.0f;
};

}  // namespace cocos2d
