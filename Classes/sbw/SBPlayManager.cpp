#include "sbw/SBPlayManager.h"

namespace sbw {

SBPlayManager::SBPlayManager() {
  sdkbox::SdkboxPlay::setListener(this);
}

// A sign-in may still complete after the listener is gone.
SBPlayManager::~SBPlayManager() {
  sdkbox::SdkboxPlay::removeListener();
}

}  // namespace sbw
