/*
 * Holds the screen DPI in one file-local value, which setDPI overwrites.
 */
#include "platform/CCDevice.h"

namespace cocos2d {

namespace {
int s_dpi = 160;
}

int Device::getDPI() {
  return s_dpi;
}

void Device::setDPI(int dpi) {
  s_dpi = dpi;
}

}  // namespace cocos2d
