/*
 * Forwards the review handle's two requests to the store-review functions, and creates and
 * destroys handles on the heap.
 */
#include "review/Handle.h"

#include "review/StoreReview.h"

namespace review {

void Handle::requestAlert() {
  requestStoreReview();
}

void Handle::requestGoToStore() {
  openStoreReviewPage();
}

Handle* Handle::New() {
  return new Handle();
}

void Handle::Delete(Handle* handle) {
  delete handle;
}

}  // namespace review
