/*
 * Exercises the deprecated dictionary, array and string types: a property list fixture is read
 * into nested dictionaries, arrays and strings, and the tests check which loader leaves the result
 * owned by the caller and which autoreleases it into the fixture's pool, how set and remove keep
 * key order and reference counts, and how strings convert to numbers, booleans and points. Lookups
 * go through dictAt and arrayAt, which yield null for a missing key or an entry of another kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilesTempDir.h"
#include "base/CCAutoreleasePool.h"
#include "deprecated/CCArray.h"
#include "deprecated/CCDictionary.h"
#include "deprecated/CCNS.h"
#include "deprecated/CCString.h"

using cocos2d::__Array;
using cocos2d::__Dictionary;
using cocos2d::__String;
using cocos2d::DictElement;
using cocos2d::PointFromString;
using cocos2d::Ref;
using cocos2d::Vec2;
using files_test::fixturePath;

namespace {

// Counts its own deletion.
class Tracked : public Ref {
 public:
  // The counter is borrowed, not owned, and must outlive the object, since the destructor writes
  // to it.
  explicit Tracked(int* deleted) : deleted_(deleted) {}
  ~Tracked() override { ++*deleted_; }

 private:
  int* deleted_;
};

class DictionaryReadTest : public files_test::FreshFileUtils {
 protected:
  // The tests expect autoreleased objects to land in this pool and check membership with
  // pool.contains.
  cocos2d::AutoreleasePool pool;
};

__Dictionary* dictAt(const __Dictionary* dict, const char* key) {
  return dynamic_cast<__Dictionary*>(dict->objectForKey(key));
}

__Array* arrayAt(const __Dictionary* dict, const char* key) {
  return dynamic_cast<__Array*>(dict->objectForKey(key));
}

// The fixture is a body outline file written by Python's plistlib (fixtures/make_plists.py).
TEST_F(DictionaryReadTest, BodyPropertyListBecomesDictionariesArraysAndStrings) {
  __Dictionary* root =
      __Dictionary::createWithContentsOfFileThreadSafe(fixturePath("plist/bodies.plist").c_str());
  ASSERT_NE(root, nullptr);
  // The thread-safe loader returns a single reference that sits in no pool, so the test releases
  // it at the end.
  EXPECT_EQ(root->getReferenceCount(), 1u);
  EXPECT_FALSE(pool.contains(root)) << "the caller owns it";

  __Dictionary* bodies = dictAt(root, "bodies");
  ASSERT_NE(bodies, nullptr);
  EXPECT_EQ(bodies->count(), 2u);

  __Array* fixtures = arrayAt(dictAt(bodies, "square"), "fixtures");
  ASSERT_NE(fixtures, nullptr);
  ASSERT_EQ(fixtures->count(), 1);
  auto* fixture = dynamic_cast<__Dictionary*>(fixtures->getObjectAtIndex(0));
  ASSERT_NE(fixture, nullptr);
  EXPECT_STREQ(fixture->valueForKey("density")->getCString(), "3.0000000000000000")
      << "reals read with 16 decimals";
  // The stored text parses back to 3.0; friction 0.25 is exact in a float, so exact equality
  // holds.
  EXPECT_EQ(fixture->valueForKey("density")->floatValue(), 3.0f);
  EXPECT_EQ(fixture->valueForKey("friction")->floatValue(), 0.25f);
  // Booleans are stored as the strings "true" and "false", and boolValue turns "false" into false.
  EXPECT_STREQ(fixture->valueForKey("isSensor")->getCString(), "false");
  EXPECT_FALSE(fixture->valueForKey("isSensor")->boolValue());
  EXPECT_EQ(fixture->valueForKey("filter_maskBits")->intValue(), 65535);
  EXPECT_STREQ(fixture->valueForKey("fixture_type")->getCString(), "POLYGON");

  // The first polygon is an array of strings, each parsed with PointFromString below.
  __Array* polygon = dynamic_cast<__Array*>(arrayAt(fixture, "polygons")->getObjectAtIndex(0));
  ASSERT_NE(polygon, nullptr);
  std::vector<Vec2> points;
  Ref* item = nullptr;
  CCARRAY_FOREACH(polygon, item) {
    // static_cast assumes every item is a string; another kind would not be caught here.
    points.push_back(PointFromString(static_cast<__String*>(item)->getCString()));
  }
  // -35.5 and 35.25 are exact in binary, so the vectors compare equal with no tolerance.
  std::vector<Vec2> expected{{-35, -35}, {35, -35}, {35, 35}, {-35.5f, 35.25f}};
  EXPECT_EQ(points, expected);

  auto* ball = dynamic_cast<__Dictionary*>(arrayAt(dictAt(bodies, "ball"), "fixtures")->getObjectAtIndex(0));
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->valueForKey("isSensor")->boolValue());
  __Dictionary* circle = dictAt(ball, "circle");
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(PointFromString(circle->valueForKey("position")->getCString()), Vec2(35, 0));
  EXPECT_EQ(circle->valueForKey("radius")->floatValue(), 35.0f);
  root->release();
}

TEST_F(DictionaryReadTest, MissingKeysAndWrongKindsAreChecked) {
  files()->setPopupNotify(false);
  // A missing file yields an empty dictionary rather than null, still owned by the caller and
  // released below.
  __Dictionary* empty = __Dictionary::createWithContentsOfFileThreadSafe("no/such.plist");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->count(), 0u);
  EXPECT_EQ(empty->objectForKey("bodies"), nullptr);
  EXPECT_EQ(empty->allKeys()->count(), 0);
  [[maybe_unused]] Ref* item = nullptr;
  // Iterating a null array runs the body zero times.
  CCARRAY_FOREACH(static_cast<__Array*>(nullptr), item) { ADD_FAILURE() << "a null array has no items"; }
  empty->release();

  // This loader autoreleases, so the pool owns the reference and no release follows.
  __Dictionary* root = __Dictionary::createWithContentsOfFile(fixturePath("plist/bodies.plist").c_str());
  EXPECT_TRUE(pool.contains(root)) << "autoreleased";
  EXPECT_STREQ(root->valueForKey("nothing")->getCString(), "");
  // valueForKey gives an empty string both for an absent key and for an entry that is not a
  // string.
  EXPECT_STREQ(root->valueForKey("bodies")->getCString(), "") << "a dictionary is not a string";
  EXPECT_EQ(dictAt(root, "metadata")->valueForKey("format")->intValue(), 1);
  __Array* fixtures = arrayAt(dictAt(dictAt(root, "bodies"), "ball"), "fixtures");
  // The ball has a single fixture, so index 1 is past the end, and -1 is rejected too; both give
  // null.
  EXPECT_EQ(fixtures->getObjectAtIndex(1), nullptr);
  EXPECT_EQ(fixtures->getObjectAtIndex(-1), nullptr);
}

TEST_F(DictionaryReadTest, EntriesKeepTheirOrderAndAreRetained) {
  int deleted = 0;
  // Each starts with one reference owned by the test.
  auto* a = new Tracked(&deleted);
  auto* b = new Tracked(&deleted);
  auto* dict = new __Dictionary();
  dict->setObject(a, "a");
  dict->setObject(b, "b");
  dict->setObject(a, "c");
  dict->setObject(nullptr, "d");
  // a is held by the test and under "a" and "c"; the null under "d" adds no key, as the three keys
  // below show.
  EXPECT_EQ(a->getReferenceCount(), 3u);

  dict->setObject(b, "a");  // replaces a under "a" and moves the key to the end
  std::vector<std::string> keys;
  DictElement* element = nullptr;
  CCDICT_FOREACH(dict, element) {
    keys.push_back(element->getStrKey());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(dict->objectForKey("a"), b);
  // Replacing a drops its reference under "a", leaving the test's and the one under "c".
  EXPECT_EQ(a->getReferenceCount(), 2u);

  __Array* all = dict->allKeys();
  ASSERT_EQ(all->count(), 3);
  EXPECT_STREQ(static_cast<__String*>(all->getLastObject())->getCString(), "a");

  dict->setObject(b, "a");  // the same object again
  // Setting b under "a" again, where it already sits, leaves its count at 3: the test, "b" and
  // "a".
  EXPECT_EQ(b->getReferenceCount(), 3u);
  dict->removeObjectForKey("c");
  // Removing an absent key is ignored; removing "c" left a with only the test's reference.
  dict->removeObjectForKey("zzz");
  EXPECT_EQ(dict->count(), 2u);
  a->release();
  // The test's release was a's last reference, so a is deleted now.
  EXPECT_EQ(deleted, 1);
  b->release();
  dict->release();
  // b's remaining references belonged to the dictionary, so releasing the dictionary deletes b.
  EXPECT_EQ(deleted, 2);
}

TEST(DictionaryStrings, ConvertTheirText) {
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
    bool asBool;
  };
  // intValue skips leading spaces, stops at the first non-digit and clamps overflow to the int
  // maximum; boolValue is false only for "", "0" and "false", case-sensitively, so "FALSE" and
  // "abc" are true; "0.123456789" gives 0.1234567f, not the float nearest the full text.
  const Case cases[] = {
      {"", 0, 0.0f, false},
      {"0", 0, 0.0f, false},
      {"false", 0, 0.0f, false},
      {"true", 0, 0.0f, true},
      {"FALSE", 0, 0.0f, true},
      {"1", 1, 1.0f, true},
      {"  -12.75", -12, -12.75f, true},
      {"1.5000000000000000", 1, 1.5f, true},
      {"0.123456789", 0, 0.1234567f, true},
      {"99999999999", 2147483647, 99999999999.0f, true},
      {"abc", 0, 0.0f, true},
  };
  for (const Case& c : cases) {
    __String string(c.text);
    EXPECT_EQ(string.intValue(), c.asInt) << c.text;
    EXPECT_EQ(string.floatValue(), c.asFloat) << c.text;
    EXPECT_EQ(string.boolValue(), c.asBool) << c.text;
  }
}

TEST(DictionaryPoints, PointFromStringTakesExactlyTwoPartsInsideTheFirstBraces) {
  struct Case {
    const char* text;
    Vec2 point;
  };
  // Only the first pair of braces counts, and it must hold exactly two comma-separated parts; any
  // other shape, such as a closing brace first, nested braces or a missing brace, gives (0, 0).
  const Case cases[] = {
      {"{1,2}", {1, 2}},
      {"{ -35.5 , 35.25 }", {-35.5f, 35.25f}},
      {"x{3,4}y{5,6}", {3, 4}},
      {"{0.123456789,1e2}", {0.1234567f, 100}},
      {"{a,b}", {0, 0}},
      {"{1,2,3}", {0, 0}},
      {"{1,}", {0, 0}},
      {"{,2}", {0, 0}},
      {"{12}", {0, 0}},
      {"{}", {0, 0}},
      {"{{1,2}}", {0, 0}},
      {"}{1,2}", {0, 0}},
      {"{1,2", {0, 0}},
      {"1,2", {0, 0}},
      {"", {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(PointFromString(c.text), c.point) << c.text;
}

}  // namespace
