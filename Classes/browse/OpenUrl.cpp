/*
 * Forwards to url::open unchanged, including null or empty addresses.
 */
#include "browse/OpenUrl.h"

#include "url/UrlOpener.h"

namespace browse {

void openUrl(const char* address) {
  url::open(address);
}

}  // namespace browse
