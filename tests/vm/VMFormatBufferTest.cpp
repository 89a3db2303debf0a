/*
 * Tests the library's printf-style formatter by running "Tala.String.FromFormat(string,...)" on a
 * runner and comparing the string it returns. A zero word, the format pointer and the arguments
 * are pushed as 64-bit words. One group of cases matches the C library; another pins the engine's
 * own rules: %b as a boolean, dropped conversions, two-digit widths and a format cut off inside a
 * specification. Further tests cover the cap on output length and what conversions read once the
 * arguments run out.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "talavm/ScriptString.h"

namespace {

using namespace talavm;

// Packs a float's bit pattern into the low 32 bits of a 64-bit argument word.
std::uint64_t floatArg(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return 0xABCD000000000000ull | b;  // the high half of a float slot is never read
}

// Formats through "Tala.String.FromFormat(string,...)", whose text holds the engine's whole output.
class FormatEngine : public vmtest::LibraryTest {
protected:
  // Each call gets a fresh 32-register runner, so no state carries over between cases.
  std::string format(const char* fmt, std::vector<std::uint64_t> args = {}) {
    talavm::VMRunner runner(&vm(), kRegisters);
    EXPECT_TRUE(runner.setEntryPointRequired("Tala.String.FromFormat(string,...)"));
    runner.pushWord(0);
    runner.pushWord(word(fmt));
    for (std::uint64_t a : args) runner.pushWord(a);
    runner.run();
    EXPECT_FALSE(runner.isStopped()) << fmt;
    const auto* string = pointer<String>(runner.result());
    // A null result becomes "<no string>" so a failing case still compares with readable output.
    return string ? string->readPtr() : "<no string>";
  }
  static constexpr std::uint32_t kRegisters = 32;
};

TEST_F(FormatEngine, ConversionsAsTheCLibraryFormatsThem) {
  const char* text = "abc";
  struct Case {
    const char* format;
    std::vector<std::uint64_t> args;
    const char* expected;
  };
  // %d keeps only the low 32 bits and reads them as signed, while %u shows the full unsigned
  // 32-bit range.
  const Case cases[] = {
      {"%d%%", {5}, "5%"},
      {"%5.1f", {floatArg(3.14159f)}, "  3.1"},
      {"%-6d|", {42}, "42    |"},
      {"%05d", {42}, "00042"},
      {"%x", {255}, "ff"},
      {"%X", {255}, "FF"},
      {"%#x", {255}, "0xff"},
      {"%o", {8}, "10"},
      {"%u", {0xFFFFFFFFull}, "4294967295"},
      {"%i", {static_cast<std::uint32_t>(-7)}, "-7"},
      {"%d", {0xFFFFFFFF00000005ull}, "5"},  // the low 32 bits only
      {"%+d % d", {5, 5}, "+5  5"},
      {"%e", {floatArg(1.5f)}, "1.500000e+00"},
      {"%E", {floatArg(-0.25f)}, "-2.500000E-01"},
      {"%F", {floatArg(2.0f)}, "2.000000"},
      {"%.2s|%5s|%-5s|", {word(text), word(text), word(text)}, "ab|  abc|abc  |"},
      {"%s-%d", {word("a"), 3}, "a-3"},
      {"%10.3f", {floatArg(-1.0f / 3)}, "    -0.333"},
      {"plain text", {}, "plain text"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format(c.format, c.args), c.expected) << c.format;
  }
  char expected[64];
  int local = 0;
  // %p output differs between C libraries, so the expected text comes from the host's own
  // snprintf.
  std::snprintf(expected, sizeof expected, "%p|%20p", static_cast<void*>(&local), static_cast<void*>(&local));
  EXPECT_EQ(format("%p|%20p", {word(&local), word(&local)}), expected) << "the whole 64-bit value";
}

TEST_F(FormatEngine, ConversionsThatDepartFromTheCLibrary) {
  struct Case {
    const char* format;
    std::vector<std::uint64_t> args;
    const char* expected;
  };
  // %b prints true only when bit 0 is set, so 2 prints false. %c, %g, %G, %a and %n print nothing
  // and take no argument, so the next %d gets the first word. A third width digit, l, h, * or a %
  // after a precision is taken as the conversion character and dropped, so the following d comes
  // out as plain text.
  const Case cases[] = {
      {"%b/%b/%b", {1, 0, 2}, "true/false/false"},  // bit 0
      {"[%8b][%-8.2b]", {1, 1}, "[true][true]"},   // flags, width and precision unused
      {"%c%d", {7}, "7"},                          // dropped, no argument taken
      {"%g%G%a%n%d", {7}, "7"},
      {"%123d", {5}, "d"},  // the third digit ends the specification
      {"%ld", {5}, "d"},
      {"%hd%d", {5}, "d5"},
      {"%*d%d", {7}, "d7"},
      {"%.3%d", {9}, "d"},  // "%" after a precision is a conversion character too
      {"%s", {0}, "(null)"},
      {"%5s|", {0}, "(null)|"},
      // Repeated flags count once, as in printf, however long the run.
      {"%-------------------------------5d|", {42}, "42   |"},
      {"%0+0+0+0+0+0+0+0+0+0+0+0+0+0+0+6.2f", {floatArg(1.5f)}, "+01.50"},
      // A format that ends inside a specification ends there.
      {"abc%", {1}, "abc"},
      {"x%-05", {1}, "x"},
      {"x%5.", {1}, "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format(c.format, c.args), c.expected) << c.format;
  }
}

TEST_F(FormatEngine, OutputNeverPassesItsBuffer) {
  const std::string plain(500, 'p');
  // Plain text fills 383 characters, while conversion output stops one sooner, at 382.
  EXPECT_EQ(format(plain.c_str()), std::string(383, 'p')) << "plain characters stop at 383";
  const std::string longArg(1000, 's');
  EXPECT_EQ(format("%s", {word(longArg.c_str())}), std::string(382, 's'))
      << "a conversion leaves the last place for the terminator";
  const std::string head(380, 'h');
  // 380 h's plus "12" reaches 382 and the plain "|" fills 383; the rest of 12345 and the second %d
  // are cut.
  EXPECT_EQ(format((head + "%d|%d").c_str(), {12345, 6}), head + "12|");
  // With 383 characters already written, neither a conversion nor %% adds anything.
  EXPECT_EQ(format((std::string(383, 'h') + "%d%%%s").c_str(), {1, word("tail")}), std::string(383, 'h'));
  // Each %99d pads to 99 characters; four would be 396, so output stops at 382 partway through the
  // fourth.
  const std::string spaced = format("%99d%99d%99d%99d%99d", {1, 2, 3, 4, 5});
  EXPECT_EQ(spaced.size(), 382u);
  EXPECT_EQ(spaced.substr(0, 99), std::string(98, ' ') + "1");
}

TEST_F(FormatEngine, ConversionsBeyondTheArgumentsReadTheSlotsBehindThem) {
  // The two conversions without arguments read the zero slots behind the one given.
  EXPECT_EQ(format("%d,%d,%d", {1}), "1,0,0");
  // Past the runner's last register every slot reads 0.
  std::string many;
  // The leading zero word and the format take two of the 32 registers, so the 30 arguments fill
  // the rest and all 10 further conversions fall past the last register.
  for (std::uint32_t i = 0; i < kRegisters + 8; ++i) many += "%d";
  std::vector<std::uint64_t> args;
  for (std::uint32_t i = 2; i < kRegisters; ++i) args.push_back(1);
  EXPECT_EQ(format(many.c_str(), args), std::string(kRegisters - 2, '1') + std::string(10, '0'));
}

}  // namespace
