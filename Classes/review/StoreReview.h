#pragma once

namespace review {

// The platform's in-app review request, where it has one; returns at once, reports nothing.
void requestStoreReview();
// Opens the store's write-review page of this game.
void openStoreReviewPage();

}  // namespace review
