/*
 * Checks the VM's C-string helpers: bounded copy and append and the room they report, searching,
 * cutting and joining, the ASCII-only digit test, and the length, comparison and bounded copy of
 * UTF-16 text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "talavm/CString.h"

namespace {

using namespace talavm;

TEST(CString, BoundedCopyKeepsAtMostNMinusOneCharacters) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // With n = 6 the three characters are followed by three NULs, while bytes 6 and 7 keep their
  // 'x'.
  strCopyBounded(buffer, "abc", 6);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(std::string(buffer, 8), std::string("abc\0\0\0xx", 8)) << "the rest of the n padded";
  // A source longer than n keeps n - 1 = 5 characters plus the terminator.
  strCopyBounded(buffer, "abcdefghij", 6);
  EXPECT_STREQ(buffer, "abcde");
  strCopyBounded(buffer, "zz", 0);  // nothing to write into
  EXPECT_STREQ(buffer, "abcde");
}

TEST(CString, BoundedAppendStopsAtCapacity) {
  char buffer[8] = "ab";
  // Room is capacity - length - 1: 8 - 2 - 1 = 5.
  EXPECT_EQ(strRoom(buffer, 8), 5);
  // Append returns the resulting length, 7, after filling the buffer up to its terminator.
  EXPECT_EQ(strAppendBounded(buffer, "cdefghij", 8), 7u);
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(strRoom(buffer, 8), 0);
  EXPECT_EQ(strAppendBounded(buffer, "x", 8), 7u);
  // A capacity below the current length gives negative room: 4 - 7 - 1 = -4.
  EXPECT_EQ(strRoom(buffer, 4), -4);
  EXPECT_EQ(strAppendBounded(buffer, "x", 4), 7u) << "no room left: nothing appended";
  EXPECT_STREQ(buffer, "abcdefg");
}

TEST(CString, SearchCutAndJoin) {
  EXPECT_EQ(strFindChar("Tala.Array", '.'), 4);
  EXPECT_EQ(strFindChar("Tala", '.'), -1);
  char text[] = "Tala.Array";
  // strCut writes a NUL at the index and returns the text after it.
  EXPECT_STREQ(strCut(text, 4), "Array");
  EXPECT_STREQ(text, "Tala");
  char joined[32];
  strConcat3(joined, "Tala.Fiber", ".", "this()");
  EXPECT_STREQ(joined, "Tala.Fiber.this()");
  strCopy(joined, "x");
  EXPECT_STREQ(joined, "x");
  EXPECT_EQ(strCompare("a", "b") < 0, true);
  EXPECT_EQ(strLength("abc"), 3u);
}

TEST(CString, IsDigitOnlyForAsciiDigits) {
  for (int c : {'0', '5', '9'}) EXPECT_TRUE(isDigit(c)) << c;
  // Values outside the char range are rejected even when their low byte is a digit, as with 0x100
  // + '5'.
  for (int c : {int{'/'}, int{':'}, int{'a'}, -1, -200, 0x100 + '5', 0}) EXPECT_FALSE(isDigit(c)) << c;
}

TEST(CString, WideTexts) {
  EXPECT_EQ(wstrLength(u""), 0u);
  EXPECT_EQ(wstrLength(u"h\u00e9llo"), 5u);
  EXPECT_EQ(wstrCompare(u"abc", u"abc"), 0);
  // The result is the difference of the first differing units; for a shorter text the terminator
  // counts as 0, so "ab" against "abc" gives 0 - 'c'.
  EXPECT_EQ(wstrCompare(u"abc", u"abd"), 'c' - 'd');
  EXPECT_EQ(wstrCompare(u"ab", u"abc"), -'c');
  EXPECT_GT(wstrCompare(u"\uffff", u"a"), 0) << "units compare unsigned";

  char16_t buffer[4];
  wstrCopy(buffer, 4, u"abc");
  EXPECT_EQ(std::u16string(buffer), u"abc");
  // A capacity of 4 keeps three units and the terminator.
  wstrCopy(buffer, 4, u"abcdefgh");
  EXPECT_EQ(std::u16string(buffer), u"abc") << "a longer source is cut at the capacity";
}

}  // namespace
