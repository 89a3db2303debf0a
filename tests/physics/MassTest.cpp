/*
 * Checks how shape masses become Box2D densities. A shape's mass is divided by its area, resetMass
 * spreads one density over all shapes or sets one shape's, and resetDensity sets a density
 * directly. Shapes without area, bad values, static bodies and tiny far-off shapes fall back to
 * density 0 or keep the old value. Each mass change also writes the contact info's mass, and shape
 * indexes count from the newest shape, which is 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "zem/Math.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using MassTest = PhysicsFixture;

TEST_F(MassTest, EachShapeWeighsItsMass) {
  // Each case adds one shape through add and gives the area by which the mass should be divided to
  // get the density.
  struct Case {
    const char* name;
    void (*add)(b2dw::Body*, const b2dw::ShapeInfo&);
    float area;
  };
  // Areas: a circle of radius 0.5 is pi/4 ≈ 0.785, the 2 × 0.5 box is 1, the 2 × 3 box is 6
  // however it is turned, and the right triangle with legs of 2 is 2.
  const Case cases[] = {
      {"circle", [](b2dw::Body* b, const b2dw::ShapeInfo& i) { b->addCircleShape(0.5f, {1.0f, 0.0f}, i); },
       zem::Math::PI * 0.25f},
      {"box", [](b2dw::Body* b, const b2dw::ShapeInfo& i) { b->addRectShape({2.0f, 0.5f}, {}, i); }, 1.0f},
      {"turned box", [](b2dw::Body* b, const b2dw::ShapeInfo& i) { b->addRectShape({2.0f, 3.0f}, {1, 1}, 0.7f, i); },
       6.0f},
      {"polygon", [](b2dw::Body* b, const b2dw::ShapeInfo& i) {
         // Vertices build up on the body until addPolygonShape uses them, so the list is cleared
         // first.
         b->clearShapeVertex();
         b->addShapeVertex({0, 0});
         b->addShapeVertex({2, 0});
         b->addShapeVertex({0, 2});
         b->addPolygonShape(i);
       }, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b2dw::Body* body = dynamicBody();
    c.add(body, shapeInfo(2.0f));
    EXPECT_NEAR(body->mass(), 2.0f, 1e-5f);
    // For the circle, 2 / 0.785 ≈ 2.546.
    EXPECT_NEAR(body->density(0), 2.0f / c.area, 1e-5f);
    EXPECT_FLOAT_EQ(body->contactInfo()->mass, body->mass());
    EXPECT_FLOAT_EQ(body->massAll(), body->mass());
  }
}

TEST_F(MassTest, ShapesWithoutAreaGetDensityZero) {
  b2dw::Body* body = dynamicBody();
  // An edge, a zero-radius circle and a chain enclose no area, so their masses cannot become
  // densities.
  body->addEdgeShape({0, 0}, {1, 0}, shapeInfo(3.0f));
  body->addCircleShape(0.0f, {}, shapeInfo(3.0f));
  body->clearShapeVertex();
  body->addShapeVertex({0, 0});
  body->addShapeVertex({1, 0});
  body->addShapeVertex({1, 1});
  body->addChainShape(shapeInfo(3.0f));
  ASSERT_EQ(body->shapeCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(body->density(i), 0.0f) << i;
  }
  // resetMass over shapes whose areas sum to 0: density 0 again, never not-a-number.
  body->resetMass(6.0f);
  body->resetMass(0, 6.0f);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(body->density(i), 0.0f) << i;
  }
  // A dynamic body without mass weighs 1 kg, and falls.
  EXPECT_FLOAT_EQ(body->mass(), 1.0f);
  EXPECT_FLOAT_EQ(body->contactInfo()->mass, 1.0f);
  // Toggling fixed rotation recomputes the mass data and still leaves 1 kg.
  body->setFixedRotation(true);
  body->setFixedRotation(false);
  EXPECT_FLOAT_EQ(body->mass(), 1.0f);
  body->setEnableUpdate(true);
  steps(3);
  EXPECT_LT(body->velocity().y, 0.0f);
}

TEST_F(MassTest, ResetMassSpreadsOneDensityOverAllShapes) {
  b2dw::Body* body = dynamicBody();
  // First box: area 1, mass 1, density 1. Second box: area 2, mass 1, density 0.5.
  body->addRectShape({1.0f, 1.0f}, {}, shapeInfo(1.0f));
  body->addRectShape({2.0f, 1.0f}, {2.0f, 0.0f}, shapeInfo(1.0f));
  EXPECT_FLOAT_EQ(body->density(0), 0.5f);  // the newest shape has index 0
  EXPECT_FLOAT_EQ(body->density(1), 1.0f);
  // 6 over the total area of 3 gives density 2 for both.
  body->resetMass(6.0f);
  EXPECT_FLOAT_EQ(body->density(0), 2.0f);
  EXPECT_FLOAT_EQ(body->density(1), 2.0f);
  EXPECT_NEAR(body->mass(), 6.0f, 1e-5f);
  // Shape 1 (area 1) at density 3 plus shape 0 (area 2) at density 2 gives 3 + 4 = 7.
  body->resetMass(1, 3.0f);
  EXPECT_FLOAT_EQ(body->density(1), 3.0f);
  EXPECT_NEAR(body->mass(), 7.0f, 1e-5f);
  // Shape 0 at density 0.5 now weighs 1, so the total is 1 + 3 = 4.
  body->resetDensity(0, 0.5f);
  EXPECT_NEAR(body->mass(), 4.0f, 1e-5f);
  EXPECT_NEAR(body->contactInfo()->mass, 4.0f, 1e-5f);
}

TEST_F(MassTest, DensitiesThatAreNegativeOrNotFiniteAreIgnored) {
  b2dw::Body* body = dynamicBody();
  body->addRectShape({1.0f, 1.0f}, {}, shapeInfo(2.0f));
  // Negative, NaN and both infinities must leave density 2 and mass 2 unchanged.
  for (float bad : {-1.0f, kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    body->resetDensity(0, bad);
    body->resetMass(bad);
    body->resetMass(0, bad);
    EXPECT_FLOAT_EQ(body->density(0), 2.0f);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
  }
  // A mass that gives no usable density leaves a new shape at the density 1 it was made with.
  body->addRectShape({2.0f, 2.0f}, {3.0f, 0.0f}, shapeInfo(-8.0f));
  EXPECT_FLOAT_EQ(body->density(0), 1.0f);
  // The new 2 × 2 shape (area 4) at density 1 adds 4 to the earlier 2.
  EXPECT_FLOAT_EQ(body->mass(), 6.0f);
}

TEST_F(MassTest, MassUpdatesOverwriteTheContactInfosMass) {
  b2dw::Body* body = dynamicBody();
  // Before any shape exists, the contact info's mass is 0 and can be set freely.
  EXPECT_EQ(body->contactInfo()->mass, 0.0f);
  b2dw::ContactInfo info = *body->contactInfo();
  info.mass = 5.0f;
  body->setContactInfo(info);
  EXPECT_EQ(body->contactInfo()->mass, 5.0f);
  body->addCircleShape(1.0f, {}, shapeInfo(2.0f));
  // Adding a shape replaces the stored 5 with the body's actual mass.
  EXPECT_NEAR(body->contactInfo()->mass, 2.0f, 1e-5f);
  body->setContactInfo(info);
  body->resetMass(3.0f);
  EXPECT_NEAR(body->contactInfo()->mass, 3.0f, 1e-5f);
}

TEST_F(MassTest, StaticBodiesHaveNoMass) {
  b2dw::Body* body = staticBody();
  body->addRectShape({1.0f, 1.0f}, {}, shapeInfo(5.0f));
  // The density is kept, but a static body reports no mass.
  EXPECT_FLOAT_EQ(body->density(0), 5.0f);
  EXPECT_EQ(body->mass(), 0.0f);
}

// Far from the body origin a tiny shape's inertia about the centre of mass rounds to nothing, which
// Box2D aborts on: such a shape is left without mass instead.
TEST_F(MassTest, ATinyShapeFarFromTheOriginDoesNotAbort) {
  b2dw::Body* body = dynamicBody();
  body->addCircleShape(0.001f, {50.0f, 0.0f}, shapeInfo(1.0f));
  EXPECT_EQ(body->density(0), 0.0f);
  body->resetDensity(0, 10.0f);
  body->resetMass(4.0f);
  // Later density and mass resets also leave the tiny shape at 0.
  EXPECT_EQ(body->density(0), 0.0f);
  body->addCircleShape(1.0f, {}, shapeInfo(1.0f));
  // The radius-1 circle, given mass 1, sets the body's mass by itself.
  EXPECT_NEAR(body->mass(), 1.0f, 1e-5f);
  body->resetMass(4.0f);  // now placeable: the big circle carries the inertia
  // Spread over both shapes, the density lands almost entirely on the big circle, giving about 4.
  EXPECT_NEAR(body->mass(), 4.0f, 1e-4f);

  b2dw::BodyInfo fixed = bodyInfo();
  fixed.isFixedRotation = true;
  b2dw::Body* spinless = dynamicBody({}, fixed);
  spinless->addCircleShape(0.001f, {50.0f, 0.0f}, shapeInfo(1.0f));
  EXPECT_GT(spinless->density(0), 0.0f);  // no inertia is needed without rotation
  spinless->setFixedRotation(false);      // would need it: refused
  EXPECT_TRUE(spinless->isFixedRotation());
  spinless->setEnableUpdate(true);
  // A few steps must run without aborting.
  steps(3);
}

TEST_F(MassTest, SizeIsTheShapeBoundsWhichAlwaysHoldTheOrigin) {
  b2dw::Body* body = dynamicBody({10.0f, 5.0f});
  body->addCircleShape(1.0f, {3.0f, 0.0f}, shapeInfo());
  // A circle of radius 1 at (3, 0) spans x 2..4 and y -1..1. Stretched to hold the origin, x runs
  // 0..4, giving 4 × 2.
  EXPECT_EQ(body->size(false), zem::Vector2(4.0f, 2.0f));
  // The size plus the position minus the bounds' centre (2, 0).
  EXPECT_EQ(body->size(true), zem::Vector2(12.0f, 7.0f));
  body->addRectShape({2.0f, 6.0f}, {-1.0f, 0.0f}, 1.0f, shapeInfo());  // the angle does not count here
  // The 2 × 6 rect centred at (-1, 0) spans x -2..0 and y -3..3, widening the bounds to 6 × 6.
  EXPECT_EQ(body->size(false), zem::Vector2(6.0f, 6.0f));
  body->addEdgeShape({0.0f, 0.0f}, {0.0f, 8.0f}, shapeInfo());
  // The edge up to y 8 raises the top to 8, so the height becomes 8 - (-3) = 11.
  EXPECT_EQ(body->size(false), zem::Vector2(6.0f, 11.0f));
}

TEST_F(MassTest, FrictionIsReadAndSetByShapeIndex) {
  b2dw::Body* body = dynamicBody();
  b2dw::ShapeInfo info = shapeInfo();
  info.friction = 0.25f;
  body->addCircleShape(1.0f, {}, info);
  info.friction = 0.75f;
  body->addCircleShape(1.0f, {}, info);
  // The newer shape has index 0, so index 0 reads 0.75.
  EXPECT_FLOAT_EQ(body->friction(0), 0.75f);
  EXPECT_FLOAT_EQ(body->friction(1), 0.25f);
  body->resetFriction(1, 0.5f);
  EXPECT_FLOAT_EQ(body->friction(1), 0.5f);
}

}  // namespace
