/*
 * Tests that bad shape and motion input is kept out of the Box2D world. Degenerate polygons and
 * boxes become a fallback box, while unbuildable chains, edges and circles make no shape. Vertex
 * lists are cut to their limits, non-finite forces and resets are dropped, bad inits create no
 * b2Body, and out-of-range shape indexes are refused. Each test builds bodies through the fixture,
 * feeds them the input, and checks the shapes Box2D holds, stepping where finite positions must be
 * shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "PhysicsFixture.h"

// Input that Box2D's build would abort on, or that would poison the world, never reaches it.

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using DegenerateInputTest = PhysicsFixture;

// Clears the body's vertex buffer first, so each outline starts empty and one case's points never
// join another's.
void addOutline(b2dw::Body& body, const std::vector<zem::Vector2>& points) {
  body.clearShapeVertex();
  for (const zem::Vector2& p : points) {
    body.addShapeVertex(p);
  }
}

// The fallback shape of a degenerate polygon: Box2D's 2 x 2 m box around the origin, area 4.
void expectFallbackBox(b2dw::Body& body) {
  ASSERT_EQ(body.shapeCount(), 1);
  const b2Shape* shape = body.b2body()->GetFixtureList()->GetShape();
  ASSERT_EQ(shape->GetType(), b2Shape::e_polygon);
  b2MassData mass;
  // At density 1 the mass equals the area, so 4 means the 2 x 2 box, and a zero centre means it
  // sits on the origin.
  shape->ComputeMass(&mass, 1.0f);
  EXPECT_FLOAT_EQ(mass.mass, 4.0f);
  EXPECT_EQ(mass.center, b2Vec2(0.0f, 0.0f));
}

TEST_F(DegenerateInputTest, ShapeInputThatMakesNoSolidShape) {
  struct Case {
    const char* name;
    std::function<void(b2dw::Body&)> add;
    int shapes;     // shapes made
    bool fallback;  // the one shape made is the fallback box
  };
  const b2dw::ShapeInfo info = shapeInfo(1.0f);
  // In these cases, bad polygons and boxes still give one shape, the fallback box, while bad
  // chains, edges and circles give none. A radius-0 circle is kept, and a chain whose repeated
  // points leave a triangle is built.
  const Case cases[] = {
      {"polygon of no points", [&](b2dw::Body& b) { addOutline(b, {}); b.addPolygonShape(info); }, 1, true},
      {"polygon of two points", [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {1, 1}}); b.addPolygonShape(info); }, 1,
       true},
      {"polygon on a line", [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}); b.addPolygonShape(info); },
       1, true},
      {"polygon of one repeated point",
       [&](b2dw::Body& b) { addOutline(b, {{1, 1}, {1, 1}, {1, 1}}); b.addPolygonShape(info); }, 1, true},
      {"polygon with a point not a number",
       [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {1, 0}, {kNaN, 1}}); b.addPolygonShape(info); }, 1, true},
      {"box without width", [&](b2dw::Body& b) { b.addRectShape({0, 1}, {3, 3}, info); }, 1, true},
      {"box of infinite size", [&](b2dw::Body& b) { b.addRectShape({kInf, 1}, {0, 0}, info); }, 1, true},
      {"box turned by not a number", [&](b2dw::Body& b) { b.addRectShape({1, 1}, {0, 0}, kNaN, info); }, 1, true},
      {"chain of two points", [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {1, 0}}); b.addChainShape(info); }, 0, false},
      {"chain of three points, two of them one",
       [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {1, 0}, {1.001f, 0}}); b.addChainShape(info); }, 0, false},
      {"chain closing on its start",
       [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {1, 0}, {0, 0}}); b.addChainShape(info); }, 0, false},
      {"chain with a point not finite",
       [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {1, 0}, {1, kInf}, {0, 1}}); b.addChainShape(info); }, 0, false},
      {"edge of no length", [&](b2dw::Body& b) { b.addEdgeShape({1, 1}, {1, 1}, info); }, 0, false},
      {"edge not finite", [&](b2dw::Body& b) { b.addEdgeShape({1, 1}, {kNaN, 1}, info); }, 0, false},
      {"circle of negative radius", [&](b2dw::Body& b) { b.addCircleShape(-1.0f, {}, info); }, 0, false},
      {"circle of infinite radius", [&](b2dw::Body& b) { b.addCircleShape(kInf, {}, info); }, 0, false},
      {"circle somewhere not finite", [&](b2dw::Body& b) { b.addCircleShape(1.0f, {kNaN, 0}, info); }, 0, false},
      {"circle of radius 0 is a point", [&](b2dw::Body& b) { b.addCircleShape(0.0f, {}, info); }, 1, false},
      {"chain whose repeated points leave a triangle",
       [&](b2dw::Body& b) { addOutline(b, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 0}}); b.addChainShape(info); },
       1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b2dw::Body* body = dynamicBody();
    c.add(*body);
    EXPECT_EQ(body->shapeCount(), c.shapes);
    if (c.fallback) {
      expectFallbackBox(*body);
      // The mass of 1 given through shapeInfo(1.0f), spread over the box's area of 4, gives
      // density 0.25.
      EXPECT_FLOAT_EQ(body->density(0), 0.25f);
    }
    for (int32_t i = 0; i < body->shapeCount(); ++i) {
      EXPECT_TRUE(std::isfinite(body->density(i)));
    }
    EXPECT_TRUE(std::isfinite(body->mass()));
    // Every body is left updating so the steps below run them all and can show none became
    // non-finite.
    body->setEnableUpdate(true);
  }
  steps(5);
  for (b2dw::Body* body : bodies_) {
    EXPECT_TRUE(std::isfinite(body->position().y));
  }
}

TEST_F(DegenerateInputTest, APolygonUsesItsFirstEightPointsOnly) {
  b2dw::Body* body = dynamicBody();
  // The ninth point, (10, 10), is the only one with x of 3 or more, so the check below shows it
  // was dropped.
  addOutline(*body, {{0, 0}, {1, 0}, {2, 0.5f}, {2, 1.5f}, {1, 2}, {0, 2}, {-1, 1.5f}, {-1, 0.5f}, {10, 10}});
  body->addPolygonShape(shapeInfo());
  const auto* polygon = static_cast<const b2PolygonShape*>(body->b2body()->GetFixtureList()->GetShape());
  EXPECT_EQ(polygon->m_count, 8);
  for (int i = 0; i < polygon->m_count; ++i) {
    EXPECT_LT(polygon->m_vertices[i].x, 3.0f);
  }
}

TEST_F(DegenerateInputTest, VerticesBeyondTwentyFourAreIgnored) {
  b2dw::Body* body = staticBody();
  body->clearShapeVertex();
  for (int i = 0; i < 30; ++i) {
    // Thirty points 0.2 rad apart on a circle of radius 5.
    float a = static_cast<float>(i) * 0.2f;
    body->addShapeVertex({std::cos(a) * 5.0f, std::sin(a) * 5.0f});
  }
  body->addChainShape(shapeInfo(0.0f));
  const auto* chain = static_cast<const b2ChainShape*>(body->b2body()->GetFixtureList()->GetShape());
  EXPECT_EQ(chain->m_count, 25);  // 24 points and the closing one
}

TEST_F(DegenerateInputTest, MotionInputThatIsNotFiniteIsIgnored) {
  b2dw::Body* body = dynamicBody({1.0f, 2.0f});
  body->addCircleShape(0.5f, {}, shapeInfo());
  body->setEnableUpdate(true);
  const zem::Vector2 bad(kNaN, 0.0f);
  // Every call gets NaN or infinity somewhere; after a step, position and angle must still be
  // finite.
  body->applyForce(bad);
  body->applyForceAtPos({1, 0}, bad);
  body->applyImpulse(bad);
  body->applyImpulseAtPos(bad, {0, 0});
  body->applyTorque(kInf);
  body->applyAngularImpulse(kNaN);
  body->resetTransform(bad, 0.0f);
  body->resetPosition({kInf, 0.0f});
  body->resetAngle(kNaN);
  body->resetVelocity(bad);
  body->resetAngularVelocity(kInf);
  // Both damping calls are ignored, so the values checked below are the ones the body had before
  // them.
  body->setLinearDamping(kNaN);
  body->setAngularDamping(-1.0f);
  steps(1);
  EXPECT_TRUE(std::isfinite(body->position().x));
  EXPECT_TRUE(std::isfinite(body->angle()));
  EXPECT_FLOAT_EQ(body->b2body()->GetAngularDamping(), 0.75f);
  EXPECT_EQ(body->b2body()->GetLinearDamping(), 0.0f);
}

TEST_F(DegenerateInputTest, AnInitThatIsNotFiniteLeavesTheBodyUninitialised) {
  b2dw::BodyInfo turned = bodyInfo();
  turned.angle = kNaN;
  // A NaN angle or an infinite position makes init fail outright: no b2Body is made, and the world
  // stays empty.
  b2dw::Body* a = dynamicBody({0.0f, 0.0f}, turned);
  b2dw::Body* b = dynamicBody({kInf, 0.0f});
  EXPECT_EQ(a->b2body(), nullptr);
  EXPECT_EQ(b->b2body(), nullptr);
  EXPECT_EQ(manager_->world().GetBodyCount(), 0);
}

TEST_F(DegenerateInputTest, ASecondInitIsIgnored) {
  b2dw::Body* body = dynamicBody({1.0f, 0.0f});
  b2Body* first = body->b2body();
  // A second init, even as a static object elsewhere, keeps the first b2Body and adds none.
  body->initForStaticObject({5.0f, 0.0f}, bodyInfo());
  EXPECT_EQ(body->b2body(), first);
  EXPECT_EQ(manager_->world().GetBodyCount(), 1);
}

// Every shape index a script can pass is checked; records belong to their shapes, however many there are.
TEST_F(DegenerateInputTest, ShapeIndexesAreCheckedAndManyShapesKeepTheirRecords) {
  b2dw::Body* body = dynamicBody();
  // 40 shapes whose categories cycle through the 16 bits, so the first shape (index 39) and the
  // last (index 0) can be told apart.
  for (int i = 0; i < 40; ++i) {
    b2dw::ShapeInfo info = shapeInfo(1.0f);
    info.categoryBit = 1 << (i % 16);
    body->addCircleShape(0.1f, {static_cast<float>(i) * 0.1f, 0.0f}, info);
  }
  ASSERT_EQ(body->shapeCount(), 40);
  // Indexes just outside, far outside, and at both int32 limits.
  const int32_t outside[] = {-1, 40, 1 << 20, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  float mass = body->mass();
  for (int32_t index : outside) {
    SCOPED_TRACE(index);
    // Reads answer 0 or false and writes change nothing: the mass stays, and the body's contact
    // stays on.
    EXPECT_EQ(body->density(index), 0.0f);
    EXPECT_EQ(body->friction(index), 0.0f);
    EXPECT_EQ(body->ignoreCategory(index), 0);
    EXPECT_FALSE(body->isEachEnableContact(index));
    body->resetDensity(index, 3.0f);
    body->resetMass(index, 3.0f);
    body->resetFriction(index, 3.0f);
    body->setIgnoreCategory(index, 0xFF);
    body->setEachEnableContact(index, false, 2);
    EXPECT_TRUE(body->isEnableContact());
  }
  EXPECT_EQ(body->mass(), mass);

  // Shape 39 is the oldest: category 1 << (0 % 16); shape 0 the newest: 1 << (39 % 16).
  body->setEnableContact(false);
  body->setEachEnableContact(39, false);
  body->setEnableContact(false);
  body->setEnableContact(true);
  EXPECT_EQ(body->b2body()->GetFixtureList()->GetFilterData().categoryBits, 1 << (39 % 16));
  EXPECT_FALSE(body->isEachEnableContact(39));
  EXPECT_TRUE(body->isEachEnableContact(38));
  // Switched back on, the oldest fixture, last in Box2D's list, gets its own category 1 back.
  body->setEachEnableContact(39, true);
  b2Fixture* oldest = body->b2body()->GetFixtureList();
  while (oldest->GetNext() != nullptr) {
    oldest = oldest->GetNext();
  }
  EXPECT_EQ(oldest->GetFilterData().categoryBits, 1);
  // Index 39 is in range, so this write lands.
  body->resetDensity(39, 2.0f);
  EXPECT_FLOAT_EQ(body->density(39), 2.0f);
}

}  // namespace
