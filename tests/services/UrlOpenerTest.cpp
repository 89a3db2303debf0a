// The desktop's URL opener: which addresses leave the program and how they reach the opener.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordingOpener.h"
#include "url/UrlOpener.h"

namespace {

TEST(UrlOpenerTest, OnlyWebAddressesWithAHost) {
  struct Case {
    std::string address;
    bool openable;
  };
  const std::vector<Case> cases = {
      {"http://example.com", true},
      {"HTTPS://Example.com/support?lang=fr#top", true},
      {"hTTp://a", true},
      {"https://example.com/" + std::string(2048 - 20, 'a'), true},
      {"https://example.com/" + std::string(2048 - 19, 'a'), false},
      {"https://example.com/" + std::string(4096, 'a'), false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"myapp://open", false},
      {"", false},
      {"http:/x", false},
      {"http://", false},
      {"https:///path", false},
      {"https://?q", false},
      {"https://example.com/a b", false},
      {"https://example.com/a\nb", false},
      {"https://example.com/a\tb", false},
      {"https://example.com/\x7f", false},
  };
  // Only the first 60 characters are printed, so the long addresses do not flood a failure
  // message.
  for (const Case& c : cases) EXPECT_EQ(url::isOpenable(c.address), c.openable) << c.address.substr(0, 60);
}

// Only the two accepted addresses reach the recording opener, each whole, with its semicolon, $(),
// backticks and pipe left as they are. Neither marker file exists afterwards, so nothing ran those
// fragments. The address with a space and the file: address are refused, the latter with a line on
// stdout, and null is refused too.
TEST(UrlOpenerTest, AddressArrivesVerbatimAsOneArgumentWithoutAShell) {
  servicestest::RecordingOpener opener;
  const std::string marker = opener.dir.path() + "pwned";
  const std::string tricky = "https://example.com/a;$(touch${IFS}" + marker + ")`touch${IFS}" + marker + "2`&x=|y";
  testing::internal::CaptureStdout();
  EXPECT_TRUE(url::open("https://example.com/support"));
  EXPECT_TRUE(url::open(tricky.c_str()));
  EXPECT_FALSE(url::open(("https://example.com/$(touch " + marker + ")").c_str()));
  EXPECT_FALSE(url::open("file:///bin/sh"));
  EXPECT_FALSE(url::open(nullptr));
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("file:///bin/sh"), std::string::npos) << log;
  EXPECT_EQ(opener.calls(), (std::vector<std::string>{"1|" + tricky, "1|https://example.com/support"}));
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_FALSE(std::filesystem::exists(marker + "2"));
}

// When the opener program is missing, open fails and its path appears on stdout. The default
// program is set back at the end so later tests get it.
TEST(UrlOpenerTest, MissingOpenerIsLogged) {
  url::setOpenerProgram("/nonexistent/opener");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(url::open("https://example.com"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("/nonexistent/opener"), std::string::npos);
  url::setOpenerProgram("xdg-open");
}

}  // namespace
