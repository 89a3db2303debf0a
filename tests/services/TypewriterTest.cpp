// The typewriter message: one character per update, blanks that stay silent, cut texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "msg/Message.h"
#include "msg/MessageTable.h"

namespace {

using msg::Message;

struct Step {
  std::string shown;
  bool updated;
  bool finished;
};

// Runs `updates` updates and records what each leaves.
std::vector<Step> type(Message& m, int updates) {
  std::vector<Step> steps;
  for (int i = 0; i < updates; ++i) {
    m.update();
    steps.push_back({m.getString(), m.isUpdatedString(), m.isFinished()});
  }
  return steps;
}

std::vector<std::string> shownOf(const std::vector<Step>& steps) {
  std::vector<std::string> shown;
  for (const Step& s : steps) shown.push_back(s.shown);
  return shown;
}
std::vector<bool> updatedOf(const std::vector<Step>& steps) {
  std::vector<bool> updated;
  for (const Step& s : steps) updated.push_back(s.updated);
  return updated;
}

// Space, no-break space and ideographic space are revealed but leave updated false. The update
// after the last character shows nothing new and is also false. A 4-byte character is revealed in
// two 2-byte steps. A stray lead byte, or a blank cut short, is revealed in one step with updated
// true.
TEST(TypewriterTest, RevealsOneCharacterPerUpdate) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> shown;  // after each update
    std::vector<bool> updated;
  };
  const std::string ja = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86";  // three 3-byte characters
  const std::string ideographicSpace = "\xE3\x80\x80";
  const std::string nbsp = "\xC2\xA0";
  const std::string emoji = "\xF0\x9F\x98\x80";  // counts as two 2-byte characters
  const Case cases[] = {
      {"ascii", "ABCDE", {"A", "AB", "ABC", "ABCD", "ABCDE", "ABCDE"}, {true, true, true, true, true, false}},
      {"space", "a b", {"a", "a ", "a b", "a b"}, {true, false, true, false}},
      {"no-break space", "a" + nbsp + "b", {"a", "a" + nbsp, "a" + nbsp + "b"}, {true, false, true}},
      {"japanese", ja, {ja.substr(0, 3), ja.substr(0, 6), ja, ja}, {true, true, true, false}},
      {"ideographic space", "\xE3\x81\x82" + ideographicSpace + "\xE3\x81\x84",
       {"\xE3\x81\x82", "\xE3\x81\x82" + ideographicSpace, "\xE3\x81\x82" + ideographicSpace + "\xE3\x81\x84"},
       {true, false, true}},
      {"emoji", emoji + "x", {emoji.substr(0, 2), emoji, emoji + "x", emoji + "x"}, {true, true, true, false}},
      {"stray lead byte at the end", "a\xE3", {"a", "a\xE3", "a\xE3"}, {true, true, false}},
      {"cut blank", "a\xE3\x80", {"a", "a\xE3\x80", "a\xE3\x80"}, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Message m;
    m.startIntermitMessageCore(c.text.c_str());
    EXPECT_FALSE(m.isFinished());
    // The number of updates equals the number of expected rows, and the last row must be finished.
    const auto steps = type(m, static_cast<int>(c.shown.size()));
    EXPECT_EQ(shownOf(steps), c.shown);
    EXPECT_EQ(updatedOf(steps), c.updated);
    EXPECT_TRUE(steps.back().finished);
  }
}

// A new Message is finished and empty. setDispAll on it leaves updated false, and an empty text is
// finished at start and stays empty.
TEST(TypewriterTest, NewMessageAndEmptyTextAreFinished) {
  Message m;
  EXPECT_TRUE(m.isFinished());
  EXPECT_STREQ(m.getString(), "");
  m.setDispAll();
  EXPECT_STREQ(m.getString(), "");
  EXPECT_FALSE(m.isUpdatedString());

  m.startIntermitMessageCore("");
  EXPECT_TRUE(m.isFinished());
  EXPECT_EQ(shownOf(type(m, 2)), (std::vector<std::string>{"", ""}));
}

// Two updates show "He"; setDispAll then shows "Hello", finished, with updated true. The next
// update adds nothing and reports false.
TEST(TypewriterTest, SetDispAllShowsTheWholeText) {
  Message m;
  m.startIntermitMessageCore("Hello");
  type(m, 2);
  m.setDispAll();
  EXPECT_STREQ(m.getString(), "Hello");
  EXPECT_TRUE(m.isFinished());
  EXPECT_TRUE(m.isUpdatedString()) << "the last character is visible";
  const auto after = type(m, 1);
  EXPECT_EQ(after[0].shown, "Hello");
  EXPECT_FALSE(after[0].updated);

  m.startIntermitMessageCore("ab ");
  m.setDispAll();
  EXPECT_FALSE(m.isUpdatedString()) << "a last blank leaves the flag as the update cleared it";
}

// Restarting clears the shown text before any update, and the reveal begins again at the new
// text's first character.
TEST(TypewriterTest, NewStartRestartsFromTheFirstCharacter) {
  Message m;
  m.startIntermitMessageCore("ABCDE");
  type(m, 3);
  m.startIntermitMessageCore("xyz");
  EXPECT_STREQ(m.getString(), "");
  EXPECT_EQ(shownOf(type(m, 3)), (std::vector<std::string>{"x", "xy", "xyz"}));
}

TEST(TypewriterTest, TextIsCutAfter383Bytes) {
  // 127 three-byte characters fill 381 bytes; the 128th is cut after two of its bytes.
  std::string text;
  for (int i = 0; i < 128; ++i) text += "\xE3\x81\x82";
  Message m;
  m.startIntermitMessageCore(text.c_str());
  const auto steps = type(m, 129);
  EXPECT_EQ(steps[126].shown, text.substr(0, 381));
  EXPECT_FALSE(steps[126].finished);
  EXPECT_EQ(steps[127].shown, text.substr(0, 383)) << "the cut character counts once";
  EXPECT_TRUE(steps[127].finished);
  EXPECT_EQ(steps[128].shown, text.substr(0, 383));
}

class TypewriterTableTest : public servicestest::ServiceTest {};

// Keys "Long" and "Short" come from the plist written just above. After "AB", getString("Short")
// swaps the text while the count stays at 2. Every later update then shows all of "xy" with
// updated false, and the message is finished.
TEST_F(TypewriterTableTest, TextsByKey) {
  resource("message/Message_en.plist", servicestest::plistOf({{"Long", "ABCDEF"}, {"Short", "xy"}}));
  msg::MessageTable table(0);
  Message m;
  m.startIntermitMessage("Long");
  EXPECT_EQ(shownOf(type(m, 2)), (std::vector<std::string>{"A", "AB"}));

  // A text replaced under the running count: the reveal goes on over the new text, within it.
  EXPECT_STREQ(m.getString("Short"), "xy");
  EXPECT_STREQ(m.getString(), "AB");
  const auto steps = type(m, 5);
  EXPECT_EQ(shownOf(steps), (std::vector<std::string>{"xy", "xy", "xy", "xy", "xy"}));
  EXPECT_EQ(updatedOf(steps), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_TRUE(m.isFinished());
}

}  // namespace
