#pragma once

#include "2d/CCActionInterval.h"
#include "math/Vec3.h"
#include "shader/Manager.h"
#include "zem/util/ClosedSingletonAccessor.h"

// Adds a colour to its target through the tint program: the start gives the target a new program state
// on shader::Manager's program (which the node keeps afterwards), and each step sets "u_color" to the
// delta times the progress, or times sin(progress x pi) with the sine flag (none, full at half the
// duration, none again at the end).
class ChangeColorBy : public cocos2d::ActionInterval, public zem::util::ClosedSingletonAccessor<shader::Manager> {
public:
  // Null when the initialisation fails.
  static ChangeColorBy* create(float duration, const cocos2d::Vec3& deltaColor, bool sine);

  ~ChangeColorBy() override = default;
  ChangeColorBy* clone() const override;
  void startWithTarget(cocos2d::Node* target) override;
  void update(float t) override;

  virtual bool initWithDuration(float duration, const cocos2d::Vec3& deltaColor, bool sine);

  const cocos2d::Vec3& getDeltaColor() const { return deltaColor_; }
  bool isSine() const { return sine_; }

protected:
  ChangeColorBy() = default;

private:
  cocos2d::Vec3 deltaColor_;
  bool sine_ = false;
  // The start gave the target a tint state; without a program the target keeps its own state and the
  // steps leave it alone.
  bool tinting_ = false;
};
