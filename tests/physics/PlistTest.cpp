/*
 * Writes property-list body descriptions into a temporary directory using the plistsupport
 * builders, then loads them into bodies through the addPolygonShapeWithPlist overloads. The
 * resulting Box2D fixtures are checked for size, density, mass, filter, sensor flag and count.
 * Pixels become metres at 70 per metre times the scale. The file's per-fixture number sets the
 * mass, and the density is derived from it, so a larger scale gives a lower density. Each call
 * returns the number of shapes added. Malformed files, scales, names and loaders add nothing, and
 * missing keys read as zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>

#include "PhysicsFixture.h"
#include "support/files/TempDir.h"
#include "support/physics/BodyPlist.h"
#include "b2dw/PlistLoader.h"
#include "math/CCGeometry.h"
#include "zem/Math.h"

namespace {

using namespace plistsupport;

// 70 px on a side, which is one square metre at scale 1.
const std::initializer_list<Pixel> kSquare70 = {{0, 0}, {70, 0}, {70, 70}, {0, 70}};

class PlistTest : public PhysicsFixture {
protected:
  // Bodies and the manager go first, then the directory with the written files.
  void TearDown() override {
    PhysicsFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // Each call writes a new file named from the running counter: f0.plist, f1.plist and so on.
  std::string write(const std::string& contents) {
    std::string path = (dir_ / ("f" + std::to_string(files_++) + ".plist")).string();
    std::ofstream(path) << contents;
    return path;
  }

  // Box2D puts each new fixture at the head of the list, so index 0 is the newest fixture.
  b2PolygonShape& polygonOf(b2dw::Body* body, int32_t index = 0) {
    b2Fixture* f = body->b2body()->GetFixtureList();
    for (int32_t i = 0; i < index; ++i) {
      f = f->GetNext();
    }
    return *static_cast<b2PolygonShape*>(f->GetShape());
  }

  // The box around the newest polygon's corners (Box2D's own box adds the polygon's skin).
  b2AABB boxOf(b2dw::Body* body) {
    const b2PolygonShape& polygon = polygonOf(body);
    // Starts from the first vertex so the min/max loop needs no sentinel values.
    b2AABB box{polygon.m_vertices[0], polygon.m_vertices[0]};
    for (int32 i = 1; i < polygon.m_count; ++i) {
      box.lowerBound = b2Min(box.lowerBound, polygon.m_vertices[i]);
      box.upperBound = b2Max(box.upperBound, polygon.m_vertices[i]);
    }
    return box;
  }

  // Passed to every load; the forms test shows a different size gives the same result.
  const cocos2d::Size size_{123.0f, 45.0f};
  std::filesystem::path dir_ = talatest::makeTempDir("plist-test");
  int files_ = 0;
};

TEST_F(PlistTest, ASquareOf70PixelsIsOneMetreAtScaleOneAndTwoAtScaleTwo) {
  std::string path = write(plistXml({bodyXml("block", {polygonFixture(3.0f, {kSquare70})})}));
  struct Case {
    float scale;
    float side;
    float density;
  };
  // At scale 2 the square is 2 m on a side with an area of 4 m², so 3 kg gives a density of 0.75.
  for (Case c : {Case{1.0f, 1.0f, 3.0f}, Case{2.0f, 2.0f, 0.75f}}) {
    SCOPED_TRACE(c.scale);
    b2dw::Body* body = dynamicBody();
    EXPECT_EQ(body->addPolygonShapeWithPlist(path.c_str(), size_, "block", c.scale), 1);
    EXPECT_EQ(body->shapeCount(), 1);
    b2AABB box = boxOf(body);
    EXPECT_NEAR(box.lowerBound.x, 0.0f, 1e-6f);
    EXPECT_NEAR(box.upperBound.x, c.side, 1e-6f);
    EXPECT_NEAR(box.upperBound.y, c.side, 1e-6f);
    EXPECT_NEAR(body->density(0), c.density, 1e-5f);
    EXPECT_NEAR(body->mass(), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body->friction(0), 0.25f);
  }
}

TEST_F(PlistTest, EveryFormReadsTheSameShapesAndTheSizeIsNotUsed) {
  std::string path = write(plistXml({bodyXml("block", {polygonFixture(3.0f, {kSquare70})})}));
  b2dw::PlistLoader* loader = b2dw::PlistLoader::New(path.c_str());
  cocos2d::Size other(1.0f, 999.0f);
  // Covers eight overloads: path or loader, with or without a body name, with or without a scale.
  // Without a name every body in the file is read, and this file has only "block".
  const std::function<int32_t(b2dw::Body*)> forms[] = {
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(path.c_str(), size_); },
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(path.c_str(), other, "block"); },
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(path.c_str(), size_, 1.0f); },
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(path.c_str(), other, "block", 1.0f); },
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(loader, size_); },
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(loader, other, 1.0f); },
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(loader, size_, "block"); },
      [&](b2dw::Body* b) { return b->addPolygonShapeWithPlist(loader, other, "block", 1.0f); },
  };
  for (size_t i = 0; i < std::size(forms); ++i) {
    SCOPED_TRACE(i);
    b2dw::Body* body = dynamicBody();
    EXPECT_EQ(forms[i](body), 1);
    EXPECT_NEAR(boxOf(body).upperBound.x, 1.0f, 1e-6f);
    EXPECT_NEAR(body->mass(), 3.0f, 1e-5f);
  }
  EXPECT_TRUE(loader->isLayerExist("block"));
  // Body names are case-sensitive, and "bodies" is not the name of a body.
  EXPECT_FALSE(loader->isLayerExist("Block"));
  EXPECT_FALSE(loader->isLayerExist("bodies"));
  b2dw::Body* body = dynamicBody();
  // An unknown name adds nothing and returns 0, with or without a scale.
  EXPECT_EQ(body->addPolygonShapeWithPlist(loader, size_, "missing"), 0);
  EXPECT_EQ(body->addPolygonShapeWithPlist(path.c_str(), size_, "missing", 2.0f), 0);
  EXPECT_EQ(body->shapeCount(), 0);
  b2dw::PlistLoader::Delete(loader);
  // Delete accepts null.
  b2dw::PlistLoader::Delete(nullptr);
}

TEST_F(PlistTest, ACircleIsPlacedAndBoundedInMetres) {
  // A centre at (35, 0) px with radius 35 becomes (0.5, 0) m with radius 0.5 m.
  std::string path = write(plistXml({bodyXml("ball", {circleFixture(2.0f, {35, 0}, 35)})}));
  b2dw::Body* body = dynamicBody();
  EXPECT_EQ(body->addPolygonShapeWithPlist(path.c_str(), size_), 1);
  const auto& circle = *static_cast<b2CircleShape*>(body->b2body()->GetFixtureList()->GetShape());
  EXPECT_FLOAT_EQ(circle.m_radius, 0.5f);
  EXPECT_FLOAT_EQ(circle.m_p.x, 0.5f);
  EXPECT_FLOAT_EQ(circle.m_p.y, 0.0f);
  EXPECT_EQ(body->size(false), zem::Vector2(1.0f, 1.0f));  // bounds (0, -0.5) to (1, 0.5)
  EXPECT_EQ(body->size(true), zem::Vector2(0.5f, 1.0f));
  // The mass equals the fixture's 2 from the file.
  EXPECT_NEAR(body->mass(), 2.0f, 1e-5f);
}

TEST_F(PlistTest, ABodysMassIsTheSumOfItsFixturesDensities) {
  std::string path = write(plistXml({
      bodyXml("mixed", {polygonFixture(1.0f, {kSquare70}), fixtureXml("EDGE", 2.0f, "")}),
      bodyXml("pair", {polygonFixture(4.0f, {kSquare70, {{0, 0}, {140, 0}, {140, 70}, {0, 70}}})}),
  }));
  b2dw::Body* mixed = dynamicBody();
  EXPECT_EQ(mixed->addPolygonShapeWithPlist(path.c_str(), size_, "mixed"), 1);
  // Only the polygon is counted as a shape, yet the expected mass of 3 includes the EDGE fixture's
  // 2.
  EXPECT_NEAR(mixed->mass(), 3.0f, 1e-5f);

  // Two polygons of one fixture share one density: 4 kg over 3 square metres.
  b2dw::Body* pair = dynamicBody();
  EXPECT_EQ(pair->addPolygonShapeWithPlist(path.c_str(), size_, "pair"), 2);
  // The two areas are 1 m² and 2 m², 3 m² in total, so 4 kg gives 4/3 for both.
  EXPECT_NEAR(pair->density(0), 4.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(pair->density(1), 4.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(pair->mass(), 4.0f, 1e-5f);

  // The whole file, in the dictionary's order: each body with its own density, shapes counted together.
  b2dw::Body* all = dynamicBody();
  all->addCircleShape(0.5f, {}, shapeInfo(10.0f));  // shapes made before keep their density
  float circleDensity = all->density(0);
  // Adds mixed's one shape and pair's two, three in total. Since new fixtures go in front, the
  // circle is now at index 3.
  EXPECT_EQ(all->addPolygonShapeWithPlist(path.c_str(), size_), 3);
  float densities = all->density(0) + all->density(1) + all->density(2);
  // Pair's two polygons give 4/3 each, and mixed's 1 m² polygon holds its whole mass of 3, so its
  // density is 3.
  EXPECT_NEAR(densities, 2.0f * 4.0f / 3.0f + 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(all->density(3), circleDensity);
  // 10 kg from the circle plus 3 from mixed plus 4 from pair.
  EXPECT_NEAR(all->mass(), 10.0f + 3.0f + 4.0f, 1e-4f);
}

TEST_F(PlistTest, TenPointsGrowTheBoundsAndThePolygonUsesEight) {
  // Ten points are given, but a Box2D polygon takes at most eight, so only the first eight are
  // used.
  std::string path = write(plistXml({bodyXml("ten", {polygonFixture(
      1.0f, {{{0, 0}, {70, 0}, {140, 35}, {140, 70}, {70, 105}, {0, 105}, {-35, 70}, {-35, 35}, {-70, 35}, {0, -70}}})})}));
  b2dw::Body* body = dynamicBody();
  EXPECT_EQ(body->addPolygonShapeWithPlist(path.c_str(), size_), 1);
  EXPECT_EQ(body->size(false), zem::Vector2(3.0f, 2.5f));  // x -1 to 2, y -1 to 1.5
  b2AABB box = boxOf(body);
  // The lowest x of -0.5 comes from (-35, ...). (-70, 35) and (0, -70) fall outside the eight
  // used, so the lowest y is 0.
  EXPECT_NEAR(box.lowerBound.x, -0.5f, 1e-6f);  // the last two points are left out
  EXPECT_NEAR(box.lowerBound.y, 0.0f, 1e-6f);
}

TEST_F(PlistTest, FilterAndSensorComeFromTheFixture) {
  std::string filter =
      "<key>filter_categoryBits</key><integer>4</integer><key>filter_maskBits</key><integer>3</integer>";
  std::string sensor = fixtureXml("POLYGON", 1.0f, "<key>polygons</key><array>" + polygonXml(kSquare70) + "</array>",
                                  filter);
  // Turns the fixture's first false flag into true; the test expects this to make it a sensor.
  sensor.replace(sensor.find("<false/>"), 8, "<true/>");
  std::string path = write(plistXml({bodyXml("s", {sensor})}));
  b2dw::Body* body = dynamicBody();
  body->addPolygonShapeWithPlist(path.c_str(), size_);
  const b2Fixture* f = body->b2body()->GetFixtureList();
  EXPECT_EQ(f->GetFilterData().categoryBits, 4);
  EXPECT_EQ(f->GetFilterData().maskBits, 3);
  EXPECT_EQ(f->GetFilterData().groupIndex, 0);
  EXPECT_TRUE(f->IsSensor());
  EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
}

TEST_F(PlistTest, MalformedListsMakeNoShapesOrReadZeros) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::string good = bodyXml("good", {polygonFixture(3.0f, {kSquare70})});
  std::string path = write(plistXml({good}));
  b2dw::Body* body = dynamicBody();
  // A scale of zero, NaN or either infinity makes no shapes.
  for (float scale : {0.0f, nan, inf, -inf}) {
    EXPECT_EQ(body->addPolygonShapeWithPlist(path.c_str(), size_, scale), 0);
  }
  // A missing file, text that is not a property list, and an empty list holding no "good" body all
  // add nothing.
  EXPECT_EQ(body->addPolygonShapeWithPlist((dir_ / "absent.plist").string().c_str(), size_), 0);
  EXPECT_EQ(body->addPolygonShapeWithPlist(write("not a property list").c_str(), size_), 0);
  EXPECT_EQ(body->addPolygonShapeWithPlist(write(plistXml({})).c_str(), size_, "good"), 0);
  EXPECT_EQ(body->addPolygonShapeWithPlist(static_cast<const b2dw::PlistLoader*>(nullptr), size_), 0);
  // A loader for a missing file can still be made, but it holds no bodies.
  b2dw::PlistLoader* empty = b2dw::PlistLoader::New((dir_ / "absent.plist").string().c_str());
  EXPECT_FALSE(empty->isLayerExist("good"));
  EXPECT_EQ(body->addPolygonShapeWithPlist(empty, size_), 0);
  b2dw::PlistLoader::Delete(empty);

  // Three bodies: one with an empty dictionary; one whose fixtures lack geometry or give polygons
  // as a string; and one circle with only a radius.
  std::string bare = plistXml({
      "<key>nofixtures</key><dict/>",
      bodyXml("nogeometry", {fixtureXml("POLYGON", 1.0f, ""), fixtureXml("CIRCLE", 1.0f, ""),
                             fixtureXml("POLYGON", 1.0f, "<key>polygons</key><string>x</string>")}),
      bodyXml("nokeys", {"<dict><key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>"
                         "<key>radius</key><real>35</real></dict></dict>"}),
  });
  std::string barePath = write(bare);
  EXPECT_EQ(body->addPolygonShapeWithPlist(barePath.c_str(), size_, "nofixtures"), 0);
  EXPECT_EQ(body->addPolygonShapeWithPlist(barePath.c_str(), size_, "nogeometry"), 0);
  EXPECT_EQ(body->shapeCount(), 0);

  // Missing numbers read as 0 and flags as false: a circle at the origin, no density, category 0.
  EXPECT_EQ(body->addPolygonShapeWithPlist(barePath.c_str(), size_, "nokeys"), 1);
  const b2Fixture* f = body->b2body()->GetFixtureList();
  EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f);
  EXPECT_EQ(f->GetDensity(), 0.0f);
  EXPECT_EQ(f->GetFriction(), 0.0f);
  EXPECT_FALSE(f->IsSensor());
  EXPECT_EQ(f->GetFilterData().categoryBits, 1);  // 0 in the file: the body's own category
  // With no mask in the file the mask stays 0.
  EXPECT_EQ(f->GetFilterData().maskBits, 0);
}

}  // namespace
