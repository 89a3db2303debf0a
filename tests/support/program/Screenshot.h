#pragma once

// A screenshot the program wrote: the decoded PNG, its pixels by column and by row from the top.

#include <string>

#include "platform/CCPngCodec.h"

namespace talatest {

class Screenshot {
public:
  // Decodes PNG bytes; bytes that are no PNG fail the test and leave an empty picture.
  explicit Screenshot(const std::string& pngBytes);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  // The pixel's red, green, blue and alpha bytes; null outside the picture.
  const unsigned char* pixel(int x, int rowFromTop) const;
  // Whether the pixel is within 3 of the colour in each of red, green and blue; false outside the
  // picture.
  bool near(int x, int rowFromTop, int r, int g, int b) const;

private:
  cocos2d::png::Decoded image_;
};

}  // namespace talatest
