// The message table over the nine language files.
#include <gtest/gtest.h>

#include <string>

#include "ServiceFixture.h"
#include "msg/MessageTable.h"

namespace {

using msg::MessageTable;

// The index is the language code: 0 reads the "en" file and 8 the "kr" file.
constexpr const char* kSuffixes[] = {"en", "fr", "it", "gr", "sp", "ja", "sc", "tc", "kr"};

class MessageTableTest : public servicestest::ServiceTest {
protected:
  // Each file maps "Hello" to "hello-" plus its own suffix, so the string read back shows which
  // file was loaded.
  void SetUp() override {
    ServiceTest::SetUp();
    for (const char* suffix : kSuffixes)
      resource(std::string("message/Message_") + suffix + ".plist",
               servicestest::plistOf({{"Hello", std::string("hello-") + suffix}}));
  }
};

TEST_F(MessageTableTest, EachLanguageReadsItsFile) {
  MessageTable table(0);
  for (int language = 0; language < 9; ++language) {
    table.load(language);
    EXPECT_EQ(table.getString("Hello"), std::string("hello-") + kSuffixes[language]) << language;
  }
  // Codes outside 0 to 8 fall back to the English file, both for fileName and for load.
  for (int language : {9, -1, 1000}) {
    EXPECT_STREQ(MessageTable::fileName(language), "message/Message_en.plist");
    table.load(language);
    EXPECT_EQ(table.getString("Hello"), "hello-en") << language;
  }
  EXPECT_STREQ(MessageTable::fileName(3), "message/Message_gr.plist");
  EXPECT_STREQ(MessageTable::fileName(4), "message/Message_sp.plist");
}

// Loading French drops the English entries; a key not found reads as "" and is logged once, even
// when asked for twice.
TEST_F(MessageTableTest, LoadReplacesTheWholeTable) {
  resource("message/Message_en.plist", servicestest::plistOf({{"Hello", "hi"}, {"OnlyEnglish", "yes"}}));
  MessageTable table(0);
  EXPECT_EQ(table.getString("OnlyEnglish"), "yes");
  table.load(1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(table.getString("OnlyEnglish"), "");
  EXPECT_EQ(table.getString("OnlyEnglish"), "");
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("OnlyEnglish"), std::string::npos);
  EXPECT_EQ(log.find("OnlyEnglish"), log.rfind("OnlyEnglish")) << "one log line per key: " << log;
}

// Integer and boolean values come back as their text: 12 as "12", true as "true".
TEST_F(MessageTableTest, NumbersAndBooleansReadAsText) {
  resource("message/Message_en.plist",
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>Twelve</key><integer>12</integer><key>Yes</key><true/></dict></plist>");
  MessageTable table(0);
  EXPECT_EQ(table.getString("Twelve"), "12");
  EXPECT_EQ(table.getString("Yes"), "true");
}

// Stdout is captured only to keep the parse error's log out of the test output.
TEST_F(MessageTableTest, UnreadableFileGivesAnEmptyTable) {
  resource("message/Message_kr.plist", "not a plist");
  testing::internal::CaptureStdout();
  MessageTable table(8);
  EXPECT_EQ(table.getString("Hello"), "");
  testing::internal::GetCapturedStdout();
}

// The constructor registers the table as the instance and the destructor clears it.
TEST_F(MessageTableTest, InstanceIsRegisteredWhileItLives) {
  EXPECT_EQ(MessageTable::getInstance(), nullptr);
  {
    MessageTable table(2);
    EXPECT_EQ(MessageTable::getInstance(), &table);
  }
  EXPECT_EQ(MessageTable::getInstance(), nullptr);
}

}  // namespace
