/*
 * Passes the in-app request straight to the store-review library, and opens the review page's
 * address in the browser only when one is set.
 */
#include "review/StoreReview.h"

#include <string>

#include "base/CCConsole.h"
#include "browse/OpenUrl.h"
#include "storereview/StoreReview.h"

namespace review {

void requestStoreReview() {
  storereview::requestReview();
}

void openStoreReviewPage() {
  const std::string& address = storereview::reviewPageUrl();
  if (address.empty()) {
    cocos2d::log("No store review page is set: nothing opened");
    return;
  }
  browse::openUrl(address.c_str());
}

}  // namespace review
