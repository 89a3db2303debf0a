// Decodes any bytes as a PNG image: sizes, colour types, bit depths and chunks as the file says.
#include <cstddef>
#include <cstdint>

#include "platform/CCImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cocos2d::Image* image = new cocos2d::Image();
  image->initWithImageData(data, static_cast<ssize_t>(size));
  image->release();
  return 0;
}
