/*
 * Tests closed chain loops on a static body: a square outline fed in vertex by vertex becomes one
 * chain shape, which Box2D's fixture list holds as two fixtures, the loop and its twin. Balls must
 * rest on the loop from inside and from outside in either winding. The twin must count as no
 * shape, answer with the loop's index, follow the loop's filter, friction and sensor changes, and
 * let a contact through it be reported once, as the loop's. Vertices are cleared, added, turned
 * into the chain, and only then is the body enabled for update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PhysicsFixture.h"

namespace {

// A closed 6 x 6 m square outline around the origin, in either winding.
std::vector<zem::Vector2> squareLoop(bool counterClockwise) {
  // Corners run counter-clockwise from the bottom left; reversing them gives the clockwise
  // winding.
  std::vector<zem::Vector2> points = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
  if (!counterClockwise) {
    std::reverse(points.begin(), points.end());
  }
  return points;
}

// Counts raw Box2D fixtures, so unlike shapeCount it sees the twin.
int fixtureCount(const b2dw::Body& body) {
  int count = 0;
  for (b2Fixture* f = body.b2body()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    ++count;
  }
  return count;
}

class ChainLoopTest : public PhysicsFixture {
protected:
  b2dw::Body* loop(bool counterClockwise, const b2dw::ShapeInfo& info = shapeInfo(0.0f)) {
    b2dw::Body* body = staticBody();
    // Clearing first keeps vertices from any earlier outline out of this chain.
    body->clearShapeVertex();
    for (const zem::Vector2& p : squareLoop(counterClockwise)) {
      body->addShapeVertex(p);
    }
    body->addChainShape(info);
    body->setEnableUpdate(true);
    return body;
  }

  b2dw::Body* ball(zem::Vector2 at) {
    b2dw::Body* body = dynamicBody(at);
    body->addCircleShape(0.5f, {}, shapeInfo());
    body->setEnableUpdate(true);
    return body;
  }
};

// Loops collide on both sides, whichever way they wind.
TEST_F(ChainLoopTest, ABallStaysInsideAndABallStaysOnTop) {
  for (bool counterClockwise : {true, false}) {
    SCOPED_TRACE(counterClockwise ? "counter-clockwise" : "clockwise");
    // Each winding starts from an empty world so the first loop and its balls cannot touch the
    // second.
    clearBodies();
    loop(counterClockwise);
    b2dw::Body* inside = ball({0.0f, 0.0f});
    b2dw::Body* onTop = ball({0.0f, 5.0f});
    steps(90);
    // Balls of radius 0.5 rest with their centres half a metre from an edge: above the bottom edge
    // at -3 gives -2.5, above the top edge at 3 gives 3.5.
    EXPECT_NEAR(inside->position().y, -2.5f, 0.05f);
    EXPECT_NEAR(onTop->position().y, 3.5f, 0.05f);
  }
}

TEST_F(ChainLoopTest, TheTwinIsNoShapeOfItsOwn) {
  b2dw::Body* body = loop(true);
  body->addCircleShape(0.5f, {}, shapeInfo(0.0f));
  EXPECT_EQ(body->shapeCount(), 2);
  // The fixture list puts the circle first, then the loop, then the twin.
  EXPECT_EQ(fixtureCount(*body), 3);
  // Index 1 is the loop; its twin reports as the loop.
  b2Fixture* circle = body->b2body()->GetFixtureList();
  b2Fixture* chain = circle->GetNext();
  b2Fixture* twin = chain->GetNext();
  EXPECT_EQ(body->shapeIndexOf(circle), 0);
  EXPECT_EQ(body->shapeIndexOf(chain), 1);
  EXPECT_EQ(body->shapeIndexOf(twin), 1);
  // Index 2 is beyond the two shapes, so the twin cannot be reached by index and the answer is
  // zero.
  EXPECT_EQ(body->density(2), 0.0f);
  // Box queries see the loop's first edge (the bottom), not the twin's.
  zem::Aabb2 box = body->shapeAabb(1);
  // The bottom edge at y = -3 widened by the 0.01 skin; lowestPos is the middle of that edge, at x
  // = 0.
  EXPECT_FLOAT_EQ(box.min().y, -3.01f);
  EXPECT_FLOAT_EQ(box.max().y, -2.99f);
  EXPECT_EQ(body->lowestPos(), zem::Vector2(0.0f, -3.01f));
}

TEST_F(ChainLoopTest, TheTwinFollowsTheLoopsFilterFrictionAndSensorSwitch) {
  b2dw::Body* body = loop(true);
  // With no other shape the loop is the first fixture and the twin the next.
  b2Fixture* chain = body->b2body()->GetFixtureList();
  b2Fixture* twin = chain->GetNext();
  auto sameFilter = [&] {
    return twin->GetFilterData().categoryBits == chain->GetFilterData().categoryBits &&
           twin->GetFilterData().maskBits == chain->GetFilterData().maskBits &&
           twin->GetFilterData().groupIndex == chain->GetFilterData().groupIndex;
  };
  // Each change is checked on category, mask and group together, right after it is made.
  body->setIgnoreCategory(0x0010);
  EXPECT_TRUE(sameFilter());
  body->setGroupIndex(3);
  EXPECT_TRUE(sameFilter());
  body->setEnableContact(false);
  EXPECT_TRUE(sameFilter());
  body->setEnableContact(true);
  // The loop is the body's only shape, so index 0 is the loop, and the twin must take the same
  // friction.
  body->resetFriction(0, 0.9f);
  EXPECT_FLOAT_EQ(twin->GetFriction(), 0.9f);

  // While the loop is a sensor the twin meets nothing, so overlaps are reported once.
  body->setSensor(true);
  // The twin stays a solid fixture but with every filter field zero; turning the sensor off copies
  // the loop's filter back.
  EXPECT_FALSE(twin->IsSensor());
  EXPECT_EQ(twin->GetFilterData().categoryBits, 0);
  EXPECT_EQ(twin->GetFilterData().maskBits, 0);
  EXPECT_EQ(twin->GetFilterData().groupIndex, 0);
  body->setSensor(false);
  EXPECT_TRUE(sameFilter());
}

TEST_F(ChainLoopTest, ALoopWithContactOffLetsBallsThroughBothSides) {
  b2dw::Body* body = loop(true);
  body->setEnableContact(false);
  b2dw::Body* inside = ball({0.0f, 0.0f});
  b2dw::Body* onTop = ball({0.0f, 5.0f});
  steps(90);
  // Below -4 means each ball passed the bottom edge at -3 entirely, the one on top through the top
  // edge first.
  EXPECT_LT(inside->position().y, -4.0f);
  EXPECT_LT(onTop->position().y, -4.0f);
}

TEST_F(ChainLoopTest, ASensorTouchingALoopCountsTheLoopOnce) {
  b2dw::Body* body = loop(true);
  b2dw::BodyInfo info = bodyInfo();
  info.isIgnoreGravity = true;
  // Centred on the bottom edge with gravity ignored, so the sensor circle of radius 0.5 keeps
  // crossing the edge.
  b2dw::Body* probe = dynamicBody({0.0f, -3.0f}, info);  // across the bottom edge
  b2dw::ShapeInfo sensor = shapeInfo();
  sensor.isSensor = true;
  probe->addCircleShape(0.5f, {}, sensor);
  probe->setEnableUpdate(true);
  manager_->step();
  // One result with a count of 1 on each side shows that the twin adds no second overlap.
  ASSERT_EQ(probe->contactResultCount(), 1);
  EXPECT_EQ(probe->contactResult(0)->getCount(0), 1);
  ASSERT_EQ(body->contactResultCount(), 1);
  EXPECT_EQ(body->contactResult(0)->getCount(0), 1);
  EXPECT_EQ(body->contactResult(0)->contactType, b2dw::ContactResult::kBegin);
}

TEST_F(ChainLoopTest, ASolidLoopReportsCollisionsThroughItsTwinAsItself) {
  b2dw::Body* body = loop(true);
  b2dw::BodyInfo info = bodyInfo();
  info.isNoSleep = true;
  // Placed 0.1 above its resting height; isNoSleep keeps it awake, so after ten steps the contact
  // is still solved.
  b2dw::Body* inside = dynamicBody({0.0f, -2.4f}, info);
  inside->addCircleShape(0.5f, {}, shapeInfo());
  inside->setEnableUpdate(true);
  steps(10);
  ASSERT_EQ(body->contactResultCount(), 1);
  EXPECT_EQ(body->contactResult(0)->contactType, b2dw::ContactResult::kPostSolve);
  EXPECT_EQ(body->contactResult(0)->contactMask, 1u);
  // The ball's normal points down, toward the bottom edge it rests on.
  EXPECT_EQ(inside->contactResult(0)->normal, zem::Vector2(0.0f, -1.0f));
}

TEST_F(ChainLoopTest, ASensorLoopIsMadeWithAnInertTwin) {
  b2dw::ShapeInfo info = shapeInfo(0.0f);
  info.isSensor = true;
  // A loop made as a sensor gets its twin with a zero mask at once, so the ball at the origin
  // falls through within 60 steps.
  b2dw::Body* body = loop(true, info);
  b2Fixture* twin = body->b2body()->GetFixtureList()->GetNext();
  EXPECT_TRUE(body->isSensor());
  EXPECT_EQ(twin->GetFilterData().maskBits, 0);
  b2dw::Body* inside = ball({0.0f, 0.0f});
  steps(60);
  EXPECT_LT(inside->position().y, -4.0f);
}

}  // namespace
