/*
 * Loads body shapes into this body from a property list. The public overloads only pick a source
 * (a file path or an already loaded PlistLoader), an optional body name and a scale; the Size
 * argument is not read. addPlistShapes turns the scale into a pixels-to-metres divisor and picks
 * either one named body entry or every entry. loadPlistFixtures then makes a polygon or circle
 * shape for each fixture and spreads the summed plist density over the shapes it made.
 */
#include <cmath>

#include "b2dw/Body.h"
#include "b2dw/PlistLoader.h"
#include "b2dw/ShapeGeometry.h"
#include "deprecated/CCDictionary.h"
#include "deprecated/CCNS.h"
#include "zem/Math.h"

// Body property lists: "bodies" maps body names to {"fixtures": [...]}; each fixture has its
// material, its filter and a "POLYGON" ("polygons": arrays of "{x,y}" points) or "CIRCLE" ("circle":
// {"position", "radius"}) geometry, all in pixels. Every leaf is a text: a missing number reads as 0
// and a missing flag as false.

namespace b2dw {
namespace {

using cocos2d::__Array;
using cocos2d::__Dictionary;
using cocos2d::__String;

const __Dictionary* dictionaryAt(const __Dictionary& dictionary, const char* key) {
  return dynamic_cast<const __Dictionary*>(dictionary.objectForKey(key));
}

const __Array* arrayAt(const __Dictionary& dictionary, const char* key) {
  return dynamic_cast<const __Array*>(dictionary.objectForKey(key));
}

// A missing or non-text entry parses as an empty string. Dividing by the divisor turns pixels into
// metres: with scale 2, a point at 64 pixels lands at 128 / PIXELS_PER_METRE metres.
zem::Vector2 pointOf(const cocos2d::Ref* text, float divisor) {
  const auto* string = dynamic_cast<const __String*>(text);
  cocos2d::Vec2 p = cocos2d::PointFromString(string != nullptr ? string->getCString() : "");
  return zem::Vector2(p.x / divisor, p.y / divisor);
}

ShapeInfo shapeInfoOf(const __Dictionary& fixture) {
  ShapeInfo info;
  // A category of 0 makes createFixture fall back to the body's own category bit.
  info.categoryBit = fixture.valueForKey("filter_categoryBits")->intValue();
  // Stored inverted because createFixture builds the mask as 0xFFFF & ~ignoreCategoryBits: a plist
  // mask of 0x0003 gives an ignore value of ~0x0003, which turns back into the mask 0x0003.
  info.ignoreCategoryBits = ~fixture.valueForKey("filter_maskBits")->intValue();
  info.groupIndex = 0;
  info.friction = fixture.valueForKey("friction")->floatValue();
  info.restitution = fixture.valueForKey("restitution")->floatValue();
  info.isSensor = fixture.valueForKey("isSensor")->boolValue();
  return info;
}

}  // namespace

int32_t Body::addPolygonShapeWithPlist(const char* path, const cocos2d::Size&) {
  return addPlistShapesFromFile(path, nullptr, 1.0f);
}

int32_t Body::addPolygonShapeWithPlist(const char* path, const cocos2d::Size&, const char* name) {
  // A null name loads nothing and answers 0, rather than loading every body as the name-less
  // overloads do.
  return name != nullptr ? addPlistShapesFromFile(path, name, 1.0f) : 0;
}

int32_t Body::addPolygonShapeWithPlist(const char* path, const cocos2d::Size&, float scale) {
  return addPlistShapesFromFile(path, nullptr, scale);
}

int32_t Body::addPolygonShapeWithPlist(const char* path, const cocos2d::Size&, const char* name, float scale) {
  return name != nullptr ? addPlistShapesFromFile(path, name, scale) : 0;
}

int32_t Body::addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size&) {
  return loader != nullptr ? addPlistShapes(loader->dictionary(), nullptr, 1.0f) : 0;
}

int32_t Body::addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size&, float scale) {
  return loader != nullptr ? addPlistShapes(loader->dictionary(), nullptr, scale) : 0;
}

int32_t Body::addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size&, const char* name) {
  return loader != nullptr && name != nullptr ? addPlistShapes(loader->dictionary(), name, 1.0f) : 0;
}

int32_t Body::addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size&, const char* name,
                                       float scale) {
  return loader != nullptr && name != nullptr ? addPlistShapes(loader->dictionary(), name, scale) : 0;
}

int32_t Body::addPlistShapesFromFile(const char* path, const char* name, float scale) {
  __Dictionary* root = __Dictionary::createWithContentsOfFileThreadSafe(path);
  int32_t count = addPlistShapes(*root, name, scale);
  root->release();
  return count;
}

// A scale of 0, or one that is not finite, puts every point on the origin or nowhere: no shapes.
int32_t Body::addPlistShapes(const __Dictionary& root, const char* name, float scale) {
  const __Dictionary* bodies = dictionaryAt(root, "bodies");
  if (body_ == nullptr || bodies == nullptr || !std::isfinite(scale) || scale == 0.0f) {
    return 0;
  }
  // The divisor shrinks as the scale grows: scale 0.5 doubles it and so halves every point and
  // radius.
  float divisor = zem::Math::PIXELS_PER_METRE / scale;
  if (name != nullptr) {
    const __Dictionary* entry = dictionaryAt(*bodies, name);
    return entry != nullptr ? loadPlistFixtures(*entry, divisor) : 0;
  }
  int32_t count = 0;
  cocos2d::DictElement* element = nullptr;
  CCDICT_FOREACH(bodies, element) {
    if (const auto* entry = dynamic_cast<const __Dictionary*>(element->getObject())) {
      count += loadPlistFixtures(*entry, divisor);
    }
  }
  return count;
}

int32_t Body::loadPlistFixtures(const __Dictionary& body, float divisor) {
  float densitySum = 0.0f;
  float areaSum = 0.0f;
  int32_t made = 0;
  // Counts a shape only when one was made, and its area with it.
  auto addShape = [&](auto add) {
    int32_t before = shapeCount();
    add();
    if (shapeCount() > before) {
      // Box2D puts a new fixture at the head of its list, so index 0 is the shape just made.
      areaSum += areaOf(shapeAt(0));
      ++made;
    }
  };

  cocos2d::Ref* object = nullptr;
  // A body entry without a fixtures array yields no shapes.
  CCARRAY_FOREACH(arrayAt(body, "fixtures"), object) {
    const auto* fixture = dynamic_cast<const __Dictionary*>(object);
    if (fixture == nullptr) {
      continue;
    }
    ShapeInfo info = shapeInfoOf(*fixture);
    densitySum += fixture->valueForKey("density")->floatValue();
    const std::string& type = fixture->valueForKey("fixture_type")->_string;
    if (type == "POLYGON") {
      cocos2d::Ref* polygon = nullptr;
      CCARRAY_FOREACH(arrayAt(*fixture, "polygons"), polygon) {
        const auto* points = dynamic_cast<const __Array*>(polygon);
        if (points == nullptr) {
          continue;
        }
        // Each polygon starts a fresh vertex list; its points widen the body's bounds even when no
        // polygon is made from them.
        clearShapeVertex();
        for (const cocos2d::Ref* text : *points) {
          zem::Vector2 point = pointOf(text, divisor);
          addShapeVertex(point);
          shapeBounds_.mergeAssign(point);
        }
        addShape([&] { addPolygonShape(info); });
      }
    } else if (type == "CIRCLE") {
      if (const __Dictionary* circle = dictionaryAt(*fixture, "circle")) {
        zem::Vector2 centre = pointOf(circle->objectForKey("position"), divisor);
        float radius = circle->valueForKey("radius")->floatValue() / divisor;
        addShape([&] { addCircleShape(radius, centre, info); });
      }
    }
  }
  if (made > 0) {
    // Gives the made shapes, which hold the lowest indexes, the summed plist density over their
    // summed area. When they have no area the result is not finite, and resetNewestDensity leaves
    // the densities alone.
    resetNewestDensity(made, densitySum / areaSum);
  }
  return made;
}

}  // namespace b2dw
