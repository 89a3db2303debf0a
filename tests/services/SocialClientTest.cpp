// The post and share bridge over the desktop's social client: log-in first, results a frame later,
// numbered outbox entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "social/CCSocialShare.h"
#include "social/SocialClient.h"

namespace {

using servicestest::tick;

// The image that each post sends is written into the temporary folder before the test begins.
class SocialClientTest : public servicestest::ServiceTest {
protected:
  void SetUp() override { image = services.dir.write("shot.png", "PNGBYTES"); }
  // Restarts the client with an empty key. The test below shows that log-in fails under that
  // setting.
  void TearDown() override { socialclient::start("", "", {}); }

  void post() {
    // Posts with kind 0, and each result the callback receives is added to results.
    CCSocialShare::post(0, "hello #tag", image.c_str(), [this](CCSocialShare::PostResult r) { results.push_back(r); });
  }
  static void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  static std::string outbox(const std::string& name) { return socialclient::outboxPath() + name; }
  static bool exists(const std::string& name) { return std::filesystem::exists(outbox(name)); }

  std::string image;
  std::vector<CCSocialShare::PostResult> results;
};

// The log-in takes two ticks and the composer takes two more. The first entry is numbered 0001,
// and it holds the text and a copy of the image.
TEST_F(SocialClientTest, LoggedOutPostLogsInThenComposes) {
  socialclient::start("key", "secret", {});
  testing::internal::CaptureStdout();
  post();
  ticks(2);
  EXPECT_TRUE(socialclient::hasLoggedInUser());
  EXPECT_FALSE(exists("post-0001.txt")) << "the composer opens after the log-in";
  ticks(2);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("signed in as desktop-player"), std::string::npos) << log;
  EXPECT_NE(log.find("message sended"), std::string::npos) << log;
  EXPECT_EQ(files_test::readFile(outbox("post-0001.txt")), "hello #tag");
  EXPECT_EQ(files_test::readFile(outbox("post-0001.png")), "PNGBYTES");
  EXPECT_EQ(results, std::vector<CCSocialShare::PostResult>{CCSocialShare::kPostSent});

  // Since the player is already logged in, the composer opens at once and the entry is numbered
  // 0002 after two ticks.
  post();  // logged in: straight to the composer
  ticks(2);
  EXPECT_TRUE(exists("post-0002.txt"));
  EXPECT_EQ(results.size(), 2u);
}

// Two setups fail: an empty key with the default options, and a key with all three options false.
// Six ticks is more than a successful post needs, yet nothing is written and the callback is never
// called.
TEST_F(SocialClientTest, FailedLogInLeavesNothingAndCallsNothingBack) {
  const socialclient::Options refused{false, false, false};
  for (const auto& [key, options] : {std::pair{std::string(), socialclient::Options{}}, std::pair{std::string("key"), refused}}) {
    socialclient::start(key, key, options);
    testing::internal::CaptureStdout();
    post();
    ticks(6);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("error: "), std::string::npos) << log;
    EXPECT_FALSE(socialclient::hasLoggedInUser());
  }
  EXPECT_NE(socialclient::outboxPath(), "");
  EXPECT_FALSE(exists("post-0001.txt"));
  EXPECT_TRUE(results.empty());
}

// With these options the composer cancels. The callback receives kPostCancelled, and no entry is
// written.
TEST_F(SocialClientTest, CancelledComposerSendsNothing) {
  socialclient::start("key", "secret", {true, true, true});
  testing::internal::CaptureStdout();
  post();
  ticks(2);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Tweet composition cancelled"), std::string::npos);
  EXPECT_EQ(results, std::vector<CCSocialShare::PostResult>{CCSocialShare::kPostCancelled});
  EXPECT_FALSE(exists("post-0001.txt"));
}

// The existing post-0001.png takes number 1, so the post goes to 0002 and the older file stays as
// it was.
TEST_F(SocialClientTest, EntriesAreNumberedAndNeverOverwritten) {
  socialclient::start("key", "secret", {true, true, false});
  services.dir.write("user/outbox/post-0001.png", "older");
  post();
  ticks(2);
  EXPECT_EQ(files_test::readFile(outbox("post-0001.png")), "older");
  EXPECT_EQ(files_test::readFile(outbox("post-0002.txt")), "hello #tag");

  // Shares are written at once, with no tick, and they have their own numbering. When the image is
  // missing, only the text is written.
  CCSocialShare::share("shared", image.c_str());
  CCSocialShare::share("no image", "/nonexistent.png");
  EXPECT_EQ(files_test::readFile(outbox("share-0001.png")), "PNGBYTES");
  EXPECT_EQ(files_test::readFile(outbox("share-0002.txt")), "no image");
  EXPECT_FALSE(exists("share-0002.png"));

  // Kind 1 is not available, so after four ticks it has written nothing.
  CCSocialShare::post(1, "other kind", image.c_str(), nullptr);
  ticks(4);
  EXPECT_FALSE(exists("post-0003.txt"));
  EXPECT_TRUE(CCSocialShare::isAvailable(0));
  EXPECT_FALSE(CCSocialShare::isAvailable(1));
}

}  // namespace
