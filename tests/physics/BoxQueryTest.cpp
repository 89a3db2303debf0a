/*
 * Tests a body's box queries: the box of each shape, the box of the whole body, its highest and
 * lowest points, and the centres of shape ranges, all in world metres. Shapes are indexed from the
 * newest, so the first shape added has the highest index. A body not yet enabled for update, or an
 * index outside its shapes, answers zeros.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

// Box2D's broad-phase boxes: polygons carry a 0.01 m skin, circles none.
constexpr float kSkin = 0.01f;

using BoxQueryTest = PhysicsFixture;

// Each bound is compared with float equality, so an expected rectangle bound must include the skin
// exactly.
void expectBox(const zem::Aabb2& box, float minX, float minY, float maxX, float maxY) {
  EXPECT_FLOAT_EQ(box.min().x, minX);
  EXPECT_FLOAT_EQ(box.min().y, minY);
  EXPECT_FLOAT_EQ(box.max().x, maxX);
  EXPECT_FLOAT_EQ(box.max().y, maxY);
}

// setEnableUpdate is never called, so every query answers zero although the rectangle exists.
TEST_F(BoxQueryTest, AnInactiveBodyAnswersZero) {
  b2dw::Body* body = staticBody({5.0f, 5.0f});
  body->addRectShape({2.0f, 2.0f}, {}, shapeInfo());
  EXPECT_EQ(body->highestPos(), zem::Vector2());
  EXPECT_EQ(body->lowestPos(), zem::Vector2());
  expectBox(body->bodyAabb(), 0, 0, 0, 0);
  expectBox(body->shapeAabb(0), 0, 0, 0, 0);
  EXPECT_EQ(body->shapeCenter(), zem::Vector2());
  EXPECT_EQ(body->shapesCenter(0, 1), zem::Vector2());
}

TEST_F(BoxQueryTest, BoxesOfTheShapesInWorldSpace) {
  b2dw::Body* body = staticBody({10.0f, 0.0f});
  body->addRectShape({2.0f, 2.0f}, {0.0f, 0.0f}, shapeInfo());  // index 2 at the end
  body->addCircleShape(1.0f, {3.0f, 2.0f}, shapeInfo());        // index 1
  body->addRectShape({2.0f, 1.0f}, {-3.0f, -1.0f}, shapeInfo()); // index 0
  body->setEnableUpdate(true);

  // A rectangle's size is its full width and height: {2, 1} centred at (10 - 3, -1) spans x 6 to 8
  // and y -1.5 to -0.5, then widens by the skin.
  expectBox(body->shapeAabb(0), 6.0f - kSkin, -1.5f - kSkin, 8.0f + kSkin, -0.5f + kSkin);
  expectBox(body->shapeAabb(1), 12.0f, 1.0f, 14.0f, 3.0f);
  expectBox(body->shapeAabb(2), 9.0f - kSkin, -1.0f - kSkin, 11.0f + kSkin, 1.0f + kSkin);
  // The union of the three boxes: its lower bounds come from rectangle 0 with skin, its upper
  // bounds from the circle without.
  expectBox(body->bodyAabb(), 6.0f - kSkin, -1.5f - kSkin, 14.0f, 3.0f);
  // Each point is the middle of the top or bottom edge of the box that reaches furthest: the
  // circle's box spans x 12 to 14, so x is 13.
  EXPECT_EQ(body->highestPos(), zem::Vector2(13.0f, 3.0f));
  EXPECT_EQ(body->lowestPos(), zem::Vector2(7.0f, -1.5f - kSkin));
  // shapeCenter is the centre of the whole body's box.
  EXPECT_FLOAT_EQ(body->shapeCenter().x, (6.0f - kSkin + 14.0f) * 0.5f);
  // Shapes 0 and 1 only.
  EXPECT_FLOAT_EQ(body->shapesCenter(0, 2).x, (6.0f - kSkin + 14.0f) * 0.5f);
  EXPECT_FLOAT_EQ(body->shapesCenter(0, 2).y, (-1.5f - kSkin + 3.0f) * 0.5f);
  // Shape 2 alone; an end beyond the last shape stops at the last.
  EXPECT_FLOAT_EQ(body->shapesCenter(2, 3).x, 10.0f);
  EXPECT_FLOAT_EQ(body->shapesCenter(2, 99).x, 10.0f);
}

// Both circles reach y = 1 and y = -1, so the point comes from index 0, and x is 4 in both.
TEST_F(BoxQueryTest, TiesGoToTheFirstShapeVisited) {
  b2dw::Body* body = staticBody();
  body->addCircleShape(1.0f, {-4.0f, 0.0f}, shapeInfo());  // index 1
  body->addCircleShape(1.0f, {4.0f, 0.0f}, shapeInfo());   // index 0, visited first
  body->setEnableUpdate(true);
  EXPECT_EQ(body->highestPos(), zem::Vector2(4.0f, 1.0f));
  EXPECT_EQ(body->lowestPos(), zem::Vector2(4.0f, -1.0f));
}

TEST_F(BoxQueryTest, IndexesOutsideTheShapesAnswerZero) {
  b2dw::Body* body = staticBody();
  body->setEnableUpdate(true);
  EXPECT_EQ(body->highestPos(), zem::Vector2());
  expectBox(body->bodyAabb(), 0, 0, 0, 0);
  body->addCircleShape(1.0f, {2.0f, 2.0f}, shapeInfo());
  // With one shape, index 1 is already outside; for -1 the range is (-1, 0).
  for (int32_t index : {-1, 1, 32, 1 << 30}) {
    SCOPED_TRACE(index);
    expectBox(body->shapeAabb(index), 0, 0, 0, 0);
    EXPECT_EQ(body->shapesCenter(index, index + 1), zem::Vector2());
  }
}

TEST_F(BoxQueryTest, AFallingBodysBoxLagsOneStep) {
  b2dw::Body* body = dynamicBody({0.0f, 10.0f});
  body->addCircleShape(1.0f, {}, shapeInfo());
  body->setEnableUpdate(true);
  steps(10);
  // The box spans the step's start and end positions.
  EXPECT_GT(body->highestPos().y, body->position().y + 1.0f);
  EXPECT_NEAR(body->highestPos().y, body->position().y + 1.0f, 0.15f);
}

}  // namespace
