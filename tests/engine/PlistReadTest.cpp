/*
 * Tests that turn XML property lists into `ValueMap`s, and the scalar and container conversions of
 * `Value`. File cases go through a fresh `FileUtils` from the `FreshFileUtils` fixture. Inline
 * text goes straight to `readPlistValueMap` under the source name "inline", which failure log
 * lines are expected to mention. The tests check which value types are kept or dropped, that
 * malformed, binary or non-dictionary input yields an empty map, and that cut or scrambled input
 * never crashes. The `PlistValue` tests pin down how `Value` converts between types, copies and
 * moves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "FilesTempDir.h"
#include "base/CCValue.h"
#include "platform/CCFileUtils.h"
#include "platform/CCPlistReader.h"

using cocos2d::Value;
using cocos2d::ValueMap;
using cocos2d::ValueVector;
using files_test::fixturePath;

namespace {

using PlistReadTest = files_test::FreshFileUtils;

// Gives `depth` opening `<array>` tags followed by `depth` closing ones; a depth of 200 serves as
// the "too deep" case.
std::string nestedArrays(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<array>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text;
}

ValueMap readText(const std::string& text) {
  // The name "inline" is what `UnreadableDocumentsGiveAnEmptyMapAndALogLine` looks for in the
  // captured log.
  return cocos2d::readPlistValueMap(text.data(), text.size(), "inline");
}

// The fixtures were written by Python's plistlib (fixtures/make_plists.py).
TEST_F(PlistReadTest, ReadsEveryValueTypeWrittenByPlistlib) {
  ValueMap map = files()->getValueMapFromFile(fixturePath("plist/every_type.plist"));

  EXPECT_EQ(map.at("string"), Value("fish & <chips> \"quoted\" caf\u00e9 \u65e5\u672c"))
      << "entities decoded, UTF-8 kept";
  EXPECT_EQ(map.at("emptyString"), Value(""));
  EXPECT_EQ(map.at("spaced"), Value("  two  spaces  ")) << "white space is kept";
  EXPECT_EQ(map.at("integer"), Value(42));
  EXPECT_EQ(map.at("negative"), Value(-7));
  // The fixture's integer does not fit in 32 bits, and the reader clamps it to `INT_MAX` instead
  // of wrapping.
  EXPECT_EQ(map.at("tooBig"), Value(INT_MAX)) << "integers are 32-bit, saturated";
  EXPECT_EQ(map.at("real"), Value(1.5));
  EXPECT_EQ(map.at("tenth"), Value(0.1)) << "reals keep full double precision";
  EXPECT_EQ(map.at("wholeReal"), Value(3.0));
  EXPECT_EQ(map.at("yes"), Value(true));
  EXPECT_EQ(map.at("no"), Value(false));
  EXPECT_EQ(map.count("when"), 0u) << "dates are left out";
  EXPECT_EQ(map.count("blob"), 0u) << "data is left out";

  // The fixture array also holds data and date entries; they are dropped, so the later elements
  // shift forward.
  ValueVector array{Value(1),
                    Value("two"),
                    Value(3.25),
                    Value(true),
                    Value(ValueMap{{"k", Value("v")}}),
                    Value(ValueVector{}),
                    Value("last")};
  EXPECT_EQ(map.at("array"), Value(array)) << "data and dates are left out of arrays too";

  const ValueMap& dict = map.at("dict").asValueMap();
  EXPECT_EQ(dict.at("nested").asValueMap().at("deep"), Value(-1));
  EXPECT_EQ(dict.at("list"), Value(ValueVector{Value("a"), Value("b")}));
  EXPECT_EQ(map.at("emptyDict"), Value(ValueMap{}));
  EXPECT_EQ(map.at("emptyArray"), Value(ValueVector{}));
  // Fifteen entries is every key except "when" and "blob", so nothing was added beyond the kept
  // types.
  EXPECT_EQ(map.size(), 15u);
}

TEST_F(PlistReadTest, ReadsThroughTheSearchPaths) {
  // With this root set, the relative name on the next line resolves against the fixtures
  // directory.
  files()->setDefaultResourceRootPath(fixturePath(""));
  ValueMap map = files()->getValueMapFromFile("plist/messages.plist");
  EXPECT_EQ(map.at("Title").asString(), "Stack them high");
  // Comparing through `asString` holds whether `Count` was stored as a string or an integer, since
  // integers convert to their decimal text.
  EXPECT_EQ(map.at("Count").asString(), "3");
}

TEST_F(PlistReadTest, UnreadableDocumentsGiveAnEmptyMapAndALogLine) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Every case must give an empty map and a log line, whether the XML is broken or well formed but
  // of the wrong shape.
  const Case cases[] = {
      {"empty", ""},
      {"not XML", "hello"},
      {"cut short", "<plist><dict><key>a</key><string>b</string>"},
      {"top is a string", "<plist><string>x</string></plist>"},
      {"empty plist", "<plist/>"},
      {"key without value", "<plist><dict><key>a</key></dict></plist>"},
      {"value without key", "<plist><dict><string>a</string></dict></plist>"},
      {"two keys", "<plist><dict><key>a</key><key>b</key><string>c</string></dict></plist>"},
      {"unknown element", "<plist><dict><key>a</key><number>1</number></dict></plist>"},
      {"element inside a string", "<plist><dict><key>a</key><string>x<b/></string></dict></plist>"},
      {"element inside a key", "<plist><dict><key><b/></key><string>x</string></dict></plist>"},
      {"bad nested array", "<plist><dict><key>a</key><array><foo/></array></dict></plist>"},
      {"too deep", "<plist><dict><key>a</key>" + nestedArrays(200) + "</dict></plist>"},
  };
  for (const Case& c : cases) {
    // Capture is started and collected once per case, so each log is checked on its own.
    testing::internal::CaptureStdout();
    ValueMap map = readText(c.text);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(map.empty()) << c.name;
    EXPECT_NE(log.find("inline"), std::string::npos) << c.name << " was not logged";
  }
}

TEST_F(PlistReadTest, BinaryMissingAndNonDictionaryFilesAreEmpty) {
  files()->setPopupNotify(false);
  // Binary and array-topped files are rejected with some output. The missing file below is only
  // checked for emptiness.
  for (const char* name : {"plist/binary.plist", "plist/top_array.plist"}) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(files()->getValueMapFromFile(fixturePath(name)).empty()) << name;
    EXPECT_NE(testing::internal::GetCapturedStdout(), "") << name;
  }
  EXPECT_TRUE(files()->getValueMapFromFile("no/such.plist").empty());
}

// Every prefix of a real file, and bytes changed at random, must read without a crash.
TEST_F(PlistReadTest, CutAndScrambledFilesNeverCrash) {
  const std::string text = files_test::readFile(fixturePath("plist/every_type.plist"));
  ASSERT_FALSE(text.empty());
  testing::internal::CaptureStdout();
  // Stopping at the last `>` means even the longest prefix lacks its final closing bracket, so
  // every prefix is malformed and must read empty.
  for (size_t cut = 0; cut <= text.rfind(">"); ++cut) {
    ValueMap map = readText(text.substr(0, cut));
    EXPECT_TRUE(map.empty()) << "a cut document is not well formed: " << cut;
  }
  // The fixed seed makes the scrambles repeatable. Each of 500 rounds overwrites 4 random
  // positions with the low byte of a random number, and only the absence of a crash is checked.
  std::mt19937 random(1234);
  for (int round = 0; round < 500; ++round) {
    std::string scrambled = text;
    for (int k = 0; k < 4; ++k) scrambled[random() % scrambled.size()] = static_cast<char>(random());
    readText(scrambled);
  }
  // Output stays captured through both loops to keep the expected log lines out of the test
  // output.
  testing::internal::GetCapturedStdout();
}

TEST_F(PlistReadTest, AcceptsDocumentsWithoutThePlistWrapperAndWithComments) {
  ValueMap map = readText(
      "<dict><!-- a note --><key>a</key><string><![CDATA[<raw>]]> and &#x41;</string>"
      "<key>a</key><integer>  12abc</integer></dict>");
  // The second "a" replaces the first. " 12abc" reads as 12, because leading spaces are skipped
  // and reading stops at the first non-digit.
  EXPECT_EQ(map.at("a"), Value(12)) << "a repeated key keeps the last value; integers read as atoi does";

  map = readText(
      "<plist><dict><key>s</key><string><![CDATA[<raw>]]> and "
      "&#x41;</string><key>t</key><string/></dict></plist>");
  // The CDATA text is kept raw and `&#x41;` is decoded to "A". The self-closing `<string/>` below
  // yields an empty string.
  EXPECT_EQ(map.at("s"), Value("<raw> and A"));
  EXPECT_EQ(map.at("t"), Value(""));
}

TEST(PlistValue, ConvertsScalarsAsTheEngineDoes) {
  struct Case {
    Value value;
    std::string text;
    int asInt;
    float asFloat;
    bool asBool;
  };
  // Doubles print with 16 decimals and floats with 7. `1e30` clamps to `INT_MAX` as an int. Among
  // strings only "0" and "false" are false, so "" and "junk" are true. Null and container values
  // give "", 0 and false.
  const Case cases[] = {
      {Value(42), "42", 42, 42.0f, true},
      {Value(0), "0", 0, 0.0f, false},
      {Value(1.5), "1.5000000000000000", 1, 1.5f, true},
      {Value(-0.25f), "-0.2500000", 0, -0.25f, true},
      {Value(1e30), "1000000000000000019884624838656.0000000000000000", INT_MAX, 1e30f, true},
      {Value(true), "true", 1, 1.0f, true},
      {Value(false), "false", 0, 0.0f, false},
      {Value("12.123456789"), "12.123456789", 12, 12.1234567f, true},
      {Value("0"), "0", 0, 0.0f, false},
      {Value("false"), "false", 0, 0.0f, false},
      {Value(""), "", 0, 0.0f, true},
      {Value("junk"), "junk", 0, 0.0f, true},
      {Value(), "", 0, 0.0f, false},
      {Value(ValueVector{Value(1)}), "", 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.asString(), c.text) << c.text;
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.text;
    EXPECT_EQ(c.value.asFloat(), c.asFloat) << c.text;
    EXPECT_EQ(c.value.asBool(), c.asBool) << c.text;
  }
  EXPECT_EQ(Value(std::nan("")).asInt(), 0);
  // `asDouble` of a string keeps only seven decimals: "0.123456789" gives 0.1234567.
  EXPECT_EQ(Value("0.123456789").asDouble(), 0.1234567) << "seven decimals are read";
}

// Asking for the wrong container type returns an empty container rather than failing.
TEST(PlistValue, WrongContainerTypesAnswerEmptyContainers) {
  Value text("x");
  EXPECT_TRUE(text.asValueMap().empty());
  EXPECT_TRUE(text.asValueVector().empty());
  Value map(ValueMap{{"a", Value(1)}});
  EXPECT_TRUE(map.asValueVector().empty());
  EXPECT_EQ(map.asValueMap().size(), 1u);
}

TEST(PlistValue, CopiesAndMovesAreDeep) {
  Value original(ValueMap{{"list", Value(ValueVector{Value("a"), Value(2)})}});
  Value copy = original;
  EXPECT_EQ(copy, original);
  // Different addresses show the copy holds its own map, not a shared one.
  EXPECT_NE(&copy.asValueMap(), &original.asValueMap());
  Value moved = std::move(copy);
  // A moved-from `Value` is left null.
  EXPECT_TRUE(copy.isNull());
  EXPECT_EQ(moved, original);
  moved = Value(3);
  EXPECT_EQ(moved.getType(), Value::Type::INTEGER);
  moved = original;
  EXPECT_EQ(moved, original);
  // Equality also compares type, so an integer never equals a double of the same amount.
  EXPECT_NE(Value(1), Value(1.0)) << "types differ";
}

}  // namespace
