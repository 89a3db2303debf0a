/*
 * Checks how a body's update flag, its own pause, its enable-pause flag and the manager's
 * category-masked pause combine into isActive and isPause. It also checks that an inactive body
 * does not move. Each scenario gets a new manager, which can be paused before the body exists, and
 * one circle body of a given category. The ops are then applied in order, and both answers are
 * checked after every op.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

// One call on the body or the manager, and what the body is like afterwards.
struct Op {
  // active and paused are the isActive and isPause values expected right after this call.
  enum Kind { EnableUpdate, ResetPause, EnablePause, ManagerPause } kind;
  bool flag;
  int32_t mask;  // ManagerPause only
  bool active;
  bool paused;
};

struct Scenario {
  const char* name;
  int32_t category;
  bool pauseManagerFirst;  // the manager is paused before the body is made
  std::vector<Op> ops;
};

// Body-level ops carry mask 0, since only ManagerPause reads it.
Op update(bool on, bool active, bool paused) { return {Op::EnableUpdate, on, 0, active, paused}; }
Op resetPause(bool on, bool active, bool paused) { return {Op::ResetPause, on, 0, active, paused}; }
Op enablePause(bool on, bool active, bool paused) { return {Op::EnablePause, on, 0, active, paused}; }
Op pause(int32_t mask, bool on, bool active, bool paused) { return {Op::ManagerPause, on, mask, active, paused}; }

using PauseTest = PhysicsFixture;

TEST_F(PauseTest, UpdateAndPauseDecideWhetherTheBodyIsActive) {
  // A manager pause reaches a body only when its category ANDs nonzero with the mask, for example
  // 2 & 0x0002. Category 0 ANDs to zero with every mask, unless the body is made while the manager
  // is already paused.
  const Scenario scenarios[] = {
      {"update switches the body in and out", 1, false,
       {update(true, true, false), update(false, false, false), update(true, true, false)}},
      {"a pause reaches categories that share a bit with the mask", 2, false,
       {update(true, true, false), pause(0x0002, true, false, true),
        pause(0xFFFF, true, false, true),  // already paused: nothing
        pause(0xFFFF, false, true, false)}},
      {"a pause leaves other categories running", 1, false,
       {update(true, true, false), pause(0x0002, true, true, false), pause(0xFFFF, false, true, false)}},
      {"a body of category 0 is never reached", 0, false,
       {update(true, true, false), pause(0xFFFF, true, true, false)}},
      {"resuming reactivates only a body whose update is on", 1, false,
       {pause(0xFFFF, true, false, true), pause(0xFFFF, false, false, false), update(true, true, false)}},
      {"a body made while paused is paused whatever its category", 0, true,
       {update(true, false, true), resetPause(true, true, true)}},
      {"made while paused, it runs after the pause when its update is on", 1, true,
       {update(true, false, true), pause(0xFFFF, false, true, false)}},
      {"resetPause(true) lets a paused body run alone", 1, false,
       {update(true, true, false), pause(0xFFFF, true, false, true), resetPause(true, true, true),
        update(false, false, true), update(true, true, true), resetPause(false, false, true)}},
      {"resetPause(false) also stops a running body", 1, false,
       {update(true, true, false), resetPause(false, false, false), update(true, true, false)}},
      {"without enablePause the manager's pause leaves the body running", 1, false,
       {enablePause(false, false, false), update(true, true, false), pause(0xFFFF, true, true, true),
        resetPause(false, true, true)}},
      {"setEnableUpdate looks at the pause alone, not at enablePause", 1, false,
       {enablePause(false, false, false), update(true, true, false), pause(0xFFFF, true, true, true),
        update(true, false, true)}},
      {"enablePause has no effect of its own", 1, false,
       {update(true, true, false), pause(0xFFFF, true, false, true), enablePause(false, false, true),
        pause(0xFFFF, false, false, false), update(true, true, false)}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // Replaces the fixture's manager so each scenario starts from an unpaused manager with no
    // pause history.
    b2dw::Manager::Delete(manager_);
    manager_ = b2dw::Manager::New();
    if (s.pauseManagerFirst) {
      manager_->setPause(true);
    }
    // Made with Body::New instead of dynamicBody, so it is not in bodies_ and must be deleted
    // below.
    b2dw::Body* body = b2dw::Body::New();
    body->initForDynamicObject({}, bodyInfo(s.category));
    body->addCircleShape(0.5f, {}, shapeInfo());
    // A new body is inactive until its update is switched on.
    EXPECT_FALSE(body->isActive());
    int step = 0;
    for (const Op& op : s.ops) {
      // Names the failing op by its index within the scenario.
      SCOPED_TRACE("op " + std::to_string(step++));
      switch (op.kind) {
        case Op::EnableUpdate: body->setEnableUpdate(op.flag); break;
        case Op::ResetPause: body->resetPause(op.flag); break;
        case Op::EnablePause: body->setEnablePause(op.flag); break;
        case Op::ManagerPause: manager_->setPause(op.mask, op.flag); break;
      }
      EXPECT_EQ(body->isActive(), op.active);
      EXPECT_EQ(body->isPause(), op.paused);
    }
    // Deleted before the next scenario replaces the manager it was made in.
    b2dw::Body::Delete(body);
  }
}

// The ball's centre at 0.4 m with a 0.5 m radius sinks 0.1 m into the floor. While inactive it
// stays exactly there, so neither gravity nor contact solving touches it. Once its update is on,
// it is pushed up to rest at about 0.5 m.
TEST_F(PauseTest, AnInactiveBodyNeitherFallsNorCollides) {
  floor();
  b2dw::Body* ball = dynamicBody({0.0f, 0.4f});
  ball->addCircleShape(0.5f, {}, shapeInfo());
  steps(10);
  EXPECT_EQ(ball->position(), zem::Vector2(0.0f, 0.4f));
  ball->setEnableUpdate(true);
  steps(30);
  // Resting on the floor, pushed out of it.
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
}

}  // namespace
