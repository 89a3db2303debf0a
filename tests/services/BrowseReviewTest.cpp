// The browser and store review handles over the desktop's opener and store stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingOpener.h"
#include "ServiceFixture.h"
#include "browse/Handle.h"
#include "msg/MessageTable.h"
#include "review/Handle.h"
#include "storereview/StoreReview.h"

namespace {

// The opener records each page opened as a string of the form "1|url", which the tests compare in
// order.
class BrowseReviewTest : public servicestest::ServiceTest {
protected:
  // The review page address is shared state, so it is cleared after each test; tests that need one
  // set it themselves.
  void TearDown() override { storereview::setReviewPageUrl(""); }
  servicestest::RecordingOpener opener;
};

TEST_F(BrowseReviewTest, SupportPageOfTheCurrentLanguage) {
  resource("message/Message_en.plist", servicestest::plistOf({{"Support_Url", "https://example.com/en/support"}}));
  resource("message/Message_fr.plist", servicestest::plistOf({{"Support_Url", "https://example.com/fr/support"}}));
  msg::MessageTable table(0);
  browse::Handle* handle = browse::Handle::New();
  handle->requestOfficialHp();
  table.load(1);
  // After load(1) the same call opens the French page, so the address is read from the current
  // table on each request.
  handle->requestOfficialHp();
  handle->requestUrl("https://example.com/news");
  browse::Handle::Delete(handle);
  // Deleting null is accepted and opens nothing.
  browse::Handle::Delete(nullptr);
  EXPECT_EQ(opener.calls(), (std::vector<std::string>{"1|https://example.com/en/support",
                                                      "1|https://example.com/fr/support",
                                                      "1|https://example.com/news"}))
      << "sorted";
}

TEST_F(BrowseReviewTest, InAppReviewNeverFallsBackToTheStorePage) {
  storereview::setReviewPageUrl("https://store.example.com/app/1/review");
  review::Handle handle;
  const int before = storereview::requestCount();
  testing::internal::CaptureStdout();
  // Each in-app request is counted and logged even with a store page set, and none opens a page
  // through the opener.
  handle.requestAlert();
  handle.requestAlert();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Store review requested"), std::string::npos);
  EXPECT_EQ(storereview::requestCount(), before + 2);
  EXPECT_TRUE(opener.calls().empty());
}

TEST_F(BrowseReviewTest, StorePageOpensEveryTimeWhenSet) {
  review::Handle handle;
  testing::internal::CaptureStdout();
  handle.requestGoToStore();
  // Without a page address the request is only logged.
  EXPECT_NE(testing::internal::GetCapturedStdout().find("No store review page"), std::string::npos);
  EXPECT_TRUE(opener.calls().empty());

  storereview::setReviewPageUrl("https://store.example.com/app/1/review");
  handle.requestGoToStore();
  // With an address set, every request opens it again; repeats are not suppressed.
  handle.requestGoToStore();
  EXPECT_EQ(opener.calls(), (std::vector<std::string>{"1|https://store.example.com/app/1/review",
                                                      "1|https://store.example.com/app/1/review"}));
}

}  // namespace
