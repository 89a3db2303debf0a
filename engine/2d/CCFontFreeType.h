#pragma once

#include <string>
#include <vector>

#include "base/CCData.h"
#include "base/CCRef.h"

typedef struct FT_FaceRec_* FT_Face;

namespace cocos2d {

// One TrueType/OpenType face at one pixel size, read through FileUtils and rendered by FreeType.
class FontFreeType : public Ref {
 public:
  // Sizes past this many pixels are refused: their glyphs would not fit an atlas page.
  static constexpr int kMaxPixelSize = 512;

  struct Glyph {
    std::vector<unsigned char> coverage;  // width x height bytes, rows top-down
    int width = 0;
    int height = 0;
    int left = 0;     // from the pen to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top edge
    int advance = 0;  // pen movement after the glyph
  };

  // Autoreleased; null (with a log line) when the file is missing or not a font, or the size is out of
  // range. With `outlineSize` > 0 every glyph is its border of that many pixels (an outline's image).
  static FontFreeType* create(const std::string& fontPath, float pixelSize, int outlineSize = 0);

  // In whole pixels, from the face's size metrics.
  int getLineHeight() const { return _lineHeight; }
  int getAscender() const { return _ascender; }
  int getPixelSize() const { return _pixelSize; }
  int getOutlineSize() const { return _outlineSize; }

  // False when the face has no glyph for the character or FreeType cannot render it.
  bool renderGlyph(char32_t code, Glyph& glyph) const;
  // Extra horizontal distance between two characters, in pixels.
  int getHorizontalKerning(char32_t first, char32_t second) const;

 private:
  FontFreeType() = default;
  ~FontFreeType() override;
  bool init(const std::string& fontPath, float pixelSize, int outlineSize);
  bool renderOutline(unsigned glyphIndex, Glyph& glyph) const;

  Data _fontData;  // FreeType reads the face from this memory for the face's whole life
  FT_Face _face = nullptr;
  int _pixelSize = 0;
  int _outlineSize = 0;
  int _lineHeight = 0;
  int _ascender = 0;
  bool _hasKerning = false;
};

}  // namespace cocos2d
