#pragma once

#include <string>

// The store on the desktop: there is no in-app review, and the write-review page is an address the
// user sets (none by default).
namespace storereview {

// Logs the request and counts it.
void requestReview();
int requestCount();

const std::string& reviewPageUrl();
void setReviewPageUrl(std::string address);

}  // namespace storereview
