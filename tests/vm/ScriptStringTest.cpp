/*
 * Drives the native members of the script string types through the library fixture's call and
 * invoke helpers. FixedString holds up to 127 characters in 128 bytes and FixedWString holds up to
 * 63 units in 64. Their tests check byte-level results: construction zero-fills, searches, substr
 * clamping, and overlong text refused with a report while the target stays unchanged. String and
 * WString keep their text in a separate collected block. Their tests check that block's flags,
 * size and lifetime, content comparisons, FromFormat results, and that a failed allocation keeps
 * the old text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <cstring>
#include <string>

#include "LibraryFixture.h"
#include "talavm/FixedString.h"
#include "talavm/FixedWString.h"
#include "talavm/ScriptString.h"
#include "talavm/ScriptWString.h"
#include "talavm/VMObjectType.h"

namespace {

using namespace talavm;

// --- Tala.FixedString and Tala.FixedWString ---

class FixedStrings : public vmtest::LibraryTest {
protected:
  // Fills the object with 0xCC before the constructor runs, so a constructor that skipped any byte
  // would show up in the tests. The arguments are the destination address, then the text.
  FixedString fixed(const char* text) {
    FixedString s;
    std::memset(static_cast<void*>(&s), 0xCC, sizeof s);
    call("Tala.FixedString.this(string)", {word(&s), word(text)});
    return s;
  }
  // The first word 0 reserves the result slot, then comes this, then the argument. Only the low
  // byte of the result carries the boolean.
  bool query(const char* member, const FixedString& s, std::uint64_t argument) {
    return (call(std::string("Tala.FixedString.") + member, {0, word(&s), argument}) & 0xFF) != 0;
  }
  // Truncates the result word to 32 bits, so a find miss comes back as -1 rather than 0xFFFFFFFF.
  std::int32_t number(const char* member, const FixedString& s, std::uint64_t argument = 0) {
    return static_cast<std::int32_t>(call(std::string("Tala.FixedString.") + member, {0, word(&s), argument}));
  }
  // Picks the one- or two-argument overload by whether count is given. Negative values travel as
  // their 32-bit patterns; for example -5 arrives as 0xFFFFFFFB.
  FixedString substr(const FixedString& s, std::int32_t index, std::optional<std::int32_t> count = {}) {
    FixedString out;
    if (count) {
      call("Tala.FixedString.substr(int,int)const",
           {word(&out), word(&s), static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(*count)});
    } else {
      call("Tala.FixedString.substr(int)const", {word(&out), word(&s), static_cast<std::uint32_t>(index)});
    }
    return out;
  }
};

TEST_F(FixedStrings, ConstructionClearsAllBytes) {
  const FixedString s = fixed("hello");
  EXPECT_STREQ(s.text, "hello");
  // Every byte after the terminator must be zero, which the 0xCC fill in fixed() makes visible.
  for (std::size_t i = 5; i < sizeof s.text; ++i) ASSERT_EQ(s.text[i], 0) << i;
  EXPECT_EQ(number("length()const", s), 5);
  EXPECT_EQ(pointer<const char>(call("Tala.FixedString.readPtr()const", {0, word(&s)})), s.text);
  EXPECT_STREQ(fixed(nullptr).text, "") << "a null text is the empty text";
  const std::string full(127, 'f');
  // 127 characters plus the terminator fill the 128 bytes exactly.
  EXPECT_EQ(fixed(full.c_str()).text, full) << "127 characters fit";
}

TEST_F(FixedStrings, ComparisonsAndSearches) {
  const FixedString bc = fixed("bc"), empty = fixed(""), abc = fixed("abc");
  EXPECT_TRUE(query("opEquals(const ref Tala.FixedString)const", bc, word(&bc)));
  EXPECT_FALSE(query("opEquals(const ref Tala.FixedString)const", bc, word(&abc)));
  EXPECT_TRUE(query("opEquals(string)const", abc, word("abc")));
  EXPECT_FALSE(query("opEquals(string)const", abc, word("abcd")));
  // A null string argument compares equal to an empty FixedString.
  EXPECT_TRUE(query("opEquals(string)const", empty, 0));

  struct Case {
    const char* text;
    const char* pattern;
    bool starts, ends;
    std::int32_t found;
  };
  // Each row gives text, pattern, the expected startsWith and endsWith results, and the expected
  // find result. For example, "cb" in "abcbc" is first found at 2. "ab" in "aab" is found at 1
  // after the mismatch at 0. A pattern longer than the text gives -1 and false for both ends. An
  // empty pattern matches at 0 and at both ends.
  const Case cases[] = {
      {"abcbc", "bc", false, true, 1},   {"abcbc", "", true, true, 0},  {"", "", true, true, 0},
      {"bc", "abc", false, false, -1},   {"abcbc", "abcbc", true, true, 0}, {"abcbc", "cb", false, false, 2},
      {"abc", "abcd", false, false, -1}, {"aab", "ab", false, true, 1},
  };
  // Each case goes through both the raw-text and the FixedString overload, and the two must agree.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    const FixedString text = fixed(c.text), pattern = fixed(c.pattern);
    EXPECT_EQ(query("startsWith(string)const", text, word(c.pattern)), c.starts);
    EXPECT_EQ(query("startsWith(const ref Tala.FixedString)const", text, word(&pattern)), c.starts);
    EXPECT_EQ(query("endsWith(string)const", text, word(c.pattern)), c.ends);
    EXPECT_EQ(query("endsWith(const ref Tala.FixedString)const", text, word(&pattern)), c.ends);
    EXPECT_EQ(number("find(string)const", text, word(c.pattern)), c.found);
    EXPECT_EQ(number("find(const ref Tala.FixedString)const", text, word(&pattern)), c.found);
  }
  EXPECT_TRUE(query("startsWith(string)const", abc, 0)) << "a null pattern is empty";
  EXPECT_EQ(number("find(string)const", abc, 0), 0);
}

TEST_F(FixedStrings, SubstrClampsIndexAndCount) {
  const FixedString hello = fixed("hello");
  struct Case {
    std::int32_t index;
    std::optional<std::int32_t> count;
    const char* expected;
  };
  // A missing, negative or oversized count takes the rest of the text. A negative index clamps to
  // 0, so (-3, 2) gives "he". An index at or past the length gives "". (INT_MAX, 3) gives "" and
  // INT_MIN gives the whole text.
  const Case cases[] = {
      {1, {}, "ello"}, {1, 10, "ello"}, {1, -5, "ello"}, {1, 2, "el"},   {0, 0, ""},
      {5, {}, ""},     {4, 1, "o"},      {-3, 2, "he"},  {9, {}, ""},     {INT_MAX, 3, ""},
      {INT_MIN, {}, "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_STREQ(substr(hello, c.index, c.count).text, c.expected);
  }
  // Behind the terminator the copy of the source stays.
  const FixedString el = substr(hello, 1, 2);
  // Bytes 3 and 4 still hold 'l','o' at their places in "hello", so only the terminator at 2
  // separates the result from the source's bytes.
  EXPECT_EQ(std::string(el.text + 3, 2), "lo");
}

TEST_F(FixedStrings, TextThatDoesNotFitIsRefusedWhole) {
  FixedString s = fixed(std::string(120, 'x').c_str());
  // 120 + 7 = 127 characters, which is exactly the capacity.
  call("Tala.FixedString.append(string)", {word(&s), word("1234567")});
  EXPECT_EQ(std::strlen(s.text), 127u) << "7 more characters fit";
  const FixedString before = s;
  // One more character would need 128, so the append is refused. The runner stops and the report
  // quotes the current text and the rejected one.
  const Outcome over = invoke("Tala.FixedString.append(string)", {word(&s), word("8")});
  EXPECT_TRUE(over.stopped);
  EXPECT_EQ(takeReports(),
            std::vector<std::string>{"Tala.FixedString: Over string length \"" + std::string(120, 'x') + "1234567\" <- \"8\""});
  EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << "unchanged";

  FixedString t = fixed(std::string(120, 'y').c_str());
  // 120 + 8 is one over, and the whole append is refused rather than cut to 127.
  invoke("Tala.FixedString.append(string)", {word(&t), word("12345678")});
  EXPECT_EQ(takeReports().size(), 1u);
  EXPECT_EQ(std::strlen(t.text), 120u);

  FixedString built;
  // built is not pre-filled; the constructor clears it before the too-long text is refused, so it
  // ends up empty.
  const Outcome tooLong = invoke("Tala.FixedString.this(string)", {word(&built), word(std::string(128, 'z').c_str())});
  EXPECT_TRUE(tooLong.stopped);
  EXPECT_EQ(takeReports().size(), 1u);
  EXPECT_STREQ(built.text, "") << "construction cleared it, the append was refused";
}

TEST_F(FixedStrings, FormattingMembers) {
  FixedString s = fixed("n=");
  call("Tala.FixedString.appendFormat(string,...)", {word(&s), word("%d/%s"), 12, word("ab")});
  EXPECT_STREQ(s.text, "n=12/ab");

  FixedString made;
  std::memset(static_cast<void*>(&made), 0xCC, sizeof made);
  // %x formats 255 as "ff" and %b formats 1 as "true".
  call("Tala.FixedString.FromFormat(string,...)", {word(&made), word("%x-%b"), 255, 1});
  EXPECT_STREQ(made.text, "ff-true");
  EXPECT_EQ(made.text[sizeof made.text - 1], 0) << "all 128 bytes are written";

  const std::string wide(130, 'w');
  std::memset(static_cast<void*>(&made), 0xCC, sizeof made);
  // 130 formatted characters overflow. The report quotes an empty current text, and the
  // destination must equal a default FixedString byte for byte.
  const Outcome over = invoke("Tala.FixedString.FromFormat(string,...)", {word(&made), word("%s"), word(wide.c_str())});
  EXPECT_TRUE(over.stopped);
  EXPECT_EQ(takeReports(), std::vector<std::string>{"Tala.FixedString: Over string length \"\" <- \"" + wide + "\""});
  const FixedString empty;
  EXPECT_EQ(std::memcmp(&made, &empty, sizeof made), 0) << "an empty FixedString is delivered";

  const std::string exact(128, 'e');
  // A 128-character format with no specifiers formats to itself, one character past capacity.
  invoke("Tala.FixedString.FromFormat(string,...)", {word(&made), word(exact.c_str())});
  EXPECT_EQ(takeReports().size(), 1u) << "128 characters do not fit";
  EXPECT_STREQ(made.text, "");
}

TEST_F(FixedStrings, WideFixedString) {
  FixedWString w, v;
  std::memset(static_cast<void*>(&w), 0xCC, sizeof w);
  call("Tala.FixedWString.this(wstring)", {word(&w), word(u"wide")});
  call("Tala.FixedWString.this(wstring)", {word(&v), word(u"wide")});
  EXPECT_EQ(std::u16string(w.text), u"wide");
  for (std::size_t i = 4; i < 64; ++i) ASSERT_EQ(w.text[i], 0) << i;
  // Length counts UTF-16 units, not bytes.
  EXPECT_EQ(call("Tala.FixedWString.length()const", {0, word(&w)}), 4u);
  EXPECT_EQ(pointer<const char16_t>(call("Tala.FixedWString.readPtr()const", {0, word(&w)})), w.text);
  // opEquals results are read from the low byte only, as in the narrow tests.
  EXPECT_EQ(call("Tala.FixedWString.opEquals(const ref Tala.FixedWString)const", {0, word(&w), word(&v)}) & 0xFF, 1u);
  EXPECT_EQ(call("Tala.FixedWString.opEquals(wstring)const", {0, word(&w), word(u"widE")}) & 0xFF, 0u);

  // A source longer than the capacity is cut at 63 units.
  const std::u16string tooLong(100, u'L');
  FixedWString cut;
  call("Tala.FixedWString.this(wstring)", {word(&cut), word(tooLong.c_str())});
  // The wide constructor cuts at 63 units instead of refusing, unlike narrow overflow.
  EXPECT_EQ(std::u16string(cut.text), std::u16string(63, u'L'));

  FixedWString made;
  std::memset(static_cast<void*>(&made), 0xCC, sizeof made);
  call("Tala.FixedWString.FromFormat(wstring,...)", {word(&made), word(u"%d"), 5});
  const FixedWString empty;
  // Whatever the format and arguments, the result must match a default FixedWString in every byte.
  EXPECT_EQ(std::memcmp(&made, &empty, sizeof made), 0) << "wide formats give the empty text";
}

// --- Tala.String and Tala.WString ---

class Strings : public vmtest::LibraryTest {
protected:
  // Allocates an object of the builtin String type through the fixture, then runs its script
  // constructor on it.
  void* string(const char* text) {
    void* s = object(vm().builtinType(kBuiltinString));
    call("Tala.String.this(string)", {word(s), word(text)});
    return s;
  }
  // Reads the text directly through the C++ member, bypassing the script call.
  static const char* textOf(void* s) { return static_cast<String*>(s)->readPtr(); }
  bool query(const char* member, void* s, std::uint64_t argument) {
    return (call(std::string("Tala.String.") + member, {0, word(s), argument}) & 0xFF) != 0;
  }
  // Uses its own 16-register runner, with word 0 first as the result slot. It uses EXPECT instead
  // of ASSERT because the helper returns a value.
  void* fromFormat(const char* fmt, std::initializer_list<std::uint64_t> args) {
    VMRunner runner(&vm(), 16);
    EXPECT_TRUE(runner.setEntryPointRequired("Tala.String.FromFormat(string,...)"));
    runner.pushWord(0);
    runner.pushWord(word(fmt));
    for (std::uint64_t a : args) runner.pushWord(a);
    runner.run();
    return pointer(runner.result());
  }
};

TEST_F(Strings, TextLivesInAnOpaqueBlockOfItsOwn) {
  char source[] = "hello";
  void* s = string(source);
  // The constructor copies the text into its own block, never keeping the caller's pointer.
  ASSERT_NE(textOf(s), source);
  EXPECT_STREQ(textOf(s), "hello");
  void* block = const_cast<char*>(textOf(s));
  EXPECT_EQ(flags(block), kObjectInUse | kObjectRaw | kObjectOpaque);
  // For this raw block the header's type field is the byte size: "hello" gives 5 + 1 = 6.
  EXPECT_EQ(VMObjectHeader::of(block)->type, 6u) << "strlen + 1 bytes";
  EXPECT_EQ(call("Tala.String.length()const", {0, word(s)}), 5u);
  EXPECT_EQ(pointer<const char>(call("Tala.String.readPtr()const", {0, word(s)})), textOf(s));

  // The text lives as long as a String points at it.
  vm().disableObject(s);
  void* dropped = string("gone");
  void* droppedText = const_cast<char*>(textOf(dropped));
  gc().collect();
  EXPECT_TRUE(isLive(block));
  EXPECT_FALSE(isLive(dropped));
  EXPECT_FALSE(isLive(droppedText));

  // A second construction points at a new block and leaves the old one to the collector.
  call("Tala.String.this(string)", {word(s), word("again")});
  EXPECT_STREQ(textOf(s), "again");
  gc().collect();
  EXPECT_FALSE(isLive(block));
}

TEST_F(Strings, ComparisonsByText) {
  void* a = string("abc");
  void* b = string("abc");
  void* c = string("bc");
  // Distinct blocks, so opEquals must compare content rather than pointers.
  ASSERT_NE(textOf(a), textOf(b));
  EXPECT_TRUE(query("opEquals(const Tala.String)const", a, word(b))) << "equal texts in different blocks";
  EXPECT_FALSE(query("opEquals(const Tala.String)const", a, word(c)));
  EXPECT_TRUE(query("opEquals(string)const", a, word("abc")));
  EXPECT_TRUE(query("startsWith(string)const", a, word("ab")));
  EXPECT_TRUE(query("startsWith(string)const", a, word("")));
  EXPECT_FALSE(query("startsWith(const Tala.String)const", a, word(c)));
  EXPECT_TRUE(query("endsWith(const Tala.String)const", a, word(c)));
  EXPECT_FALSE(query("endsWith(string)const", c, word("abc")));
  EXPECT_TRUE(query("endsWith(string)const", a, word("")));

  // A String never constructed reads as empty; a null String argument matches nothing.
  void* unset = object(vm().builtinType(kBuiltinString));
  EXPECT_EQ(call("Tala.String.length()const", {0, word(unset)}), 0u);
  EXPECT_STREQ(pointer<const char>(call("Tala.String.readPtr()const", {0, word(unset)})), "");
  EXPECT_TRUE(query("opEquals(string)const", unset, word("")));
  EXPECT_TRUE(query("startsWith(string)const", unset, word("")));
  EXPECT_FALSE(query("startsWith(string)const", unset, word("a")));
  EXPECT_FALSE(query("opEquals(const Tala.String)const", a, 0));
  EXPECT_FALSE(query("startsWith(const Tala.String)const", a, 0));
  EXPECT_FALSE(query("endsWith(const Tala.String)const", a, 0));
  EXPECT_TRUE(takeReports().empty());
}

TEST_F(Strings, FromFormatMakesANewString) {
  void* s = fromFormat("%s-%d", {word("a"), 3});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(VMObjectHeader::of(s)->objectType(), vm().builtinType(kBuiltinString));
  EXPECT_EQ(call("Tala.String.length()const", {0, word(s)}), 3u);
  EXPECT_STREQ(textOf(s), "a-3");
  // The returned String must carry no pin count once FromFormat finishes.
  EXPECT_EQ(gc().pinCount(s), 0u) << "unpinned once returned";
}

TEST_F(Strings, AFailedAllocationKeepsThePreviousText) {
  void* s = string("kept");
  // 3 << 20 is 3 MiB of text; the runner stops, and the collector's single report is the only one.
  const std::string huge(3u << 20, 'h');  // more than the whole heap
  const Outcome failed = invoke("Tala.String.this(string)", {word(s), word(huge.c_str())});
  EXPECT_TRUE(failed.stopped);
  EXPECT_EQ(takeReports().size(), 1u) << "the collector's report";
  // s must still hold the text from before the failed call.
  EXPECT_STREQ(textOf(s), "kept");
}

TEST_F(Strings, WideStrings) {
  void* w = object(vm().builtinType(kBuiltinWString));
  void* v = object(vm().builtinType(kBuiltinWString));
  call("Tala.WString.this(wstring)", {word(w), word(u"wide")});
  call("Tala.WString.this(wstring)", {word(v), word(u"wide")});
  const auto* text = static_cast<WString*>(w)->readPtr();
  EXPECT_EQ(std::u16string(text), u"wide");
  // 10 bytes = (4 units + 1 terminator) x 2 bytes per unit.
  EXPECT_EQ(VMObjectHeader::of(const_cast<char16_t*>(text))->type, 10u) << "(length + 1) x 2 bytes";
  EXPECT_EQ(flags(const_cast<char16_t*>(text)) & kObjectOpaque, kObjectOpaque);
  EXPECT_EQ(call("Tala.WString.length()const", {0, word(w)}), 4u);
  EXPECT_EQ(pointer<const char16_t>(call("Tala.WString.readPtr()const", {0, word(w)})), text);
  EXPECT_EQ(call("Tala.WString.opEquals(const Tala.WString)const", {0, word(w), word(v)}) & 0xFF, 1u);
  EXPECT_EQ(call("Tala.WString.opEquals(wstring)const", {0, word(w), word(u"wid")}) & 0xFF, 0u);
  // A null WString argument compares unequal.
  EXPECT_EQ(call("Tala.WString.opEquals(const Tala.WString)const", {0, word(w), 0}) & 0xFF, 0u);

  VMRunner runner(&vm(), 16);
  ASSERT_TRUE(runner.setEntryPointRequired("Tala.WString.FromFormat(wstring,...)"));
  // Pushes the result slot, the format, then the argument 5.
  for (std::uint64_t slot : {std::uint64_t{0}, word(u"%d"), std::uint64_t{5}}) runner.pushWord(slot);
  runner.run();
  auto* made = pointer<WString>(runner.result());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(VMObjectHeader::of(made)->objectType(), vm().builtinType(kBuiltinWString));
  EXPECT_EQ(std::u16string(made->readPtr()), u"") << "wide formats give the empty text";
  // 2 bytes: the empty text is a single char16_t terminator.
  EXPECT_EQ(VMObjectHeader::of(const_cast<char16_t*>(made->readPtr()))->type, 2u);
}

}  // namespace
