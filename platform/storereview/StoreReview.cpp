/*
 * Keeps the desktop store's state in one static made on first use: a count of review requests that
 * only grows, and the review page address, empty until setReviewPageUrl is called.
 */
#include "storereview/StoreReview.h"

#include "base/CCConsole.h"

namespace storereview {
namespace {

struct Store {
  int requests = 0;
  std::string pageUrl;
};

Store& store() {
  static Store state;
  return state;
}

}  // namespace

void requestReview() {
  ++store().requests;
  cocos2d::log("Store review requested (%d): the desktop has no in-app review", store().requests);
}

int requestCount() {
  return store().requests;
}

const std::string& reviewPageUrl() {
  return store().pageUrl;
}

void setReviewPageUrl(std::string address) {
  store().pageUrl = std::move(address);
}

}  // namespace storereview
