/*
 * Loads a font file into memory through FileUtils, opens it as a FreeType face at one whole pixel
 * size, and renders single characters into tightly packed, top-down, 8-bit coverage bitmaps. When
 * an outline size is set, each glyph is rendered as its stroked border instead of filled. create
 * runs init, which checks the size and outline, selects a character map and caches line metrics in
 * whole pixels; after that, renderGlyph and getHorizontalKerning only read the face. The file's
 * bytes stay in _fontData because the face is opened from that memory, and all faces share one
 * process-wide FreeType library.
 */
#include "2d/CCFontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <new>

#include "base/CCConsole.h"
#include "platform/CCFileUtils.h"

namespace cocos2d {
namespace {

// One library for every face, created on first use and kept for the life of the process.
FT_Library library() {
  // The static local's initializer runs once, even with concurrent first calls, and its result is
  // cached: a failed initialisation stays null for every later call, so each init then fails
  // without retrying.
  static FT_Library instance = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) {
      log("FreeType: cannot initialise the library");
      return FT_Library(nullptr);
    }
    return created;
  }();
  return instance;
}

// Copies row by row because the source pitch (bytes per row) need not equal the width and may be
// negative; the output has exactly width bytes per row, so a 10-wide, 3-high glyph with pitch 12
// yields 30 coverage bytes and skips 2 bytes per source row.
void copyRows(const FT_Bitmap& bitmap, FontFreeType::Glyph& glyph) {
  glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
  for (int row = 0; row < glyph.height; ++row) {
    // A negative pitch means the rows are stored bottom-up.
    const unsigned char* source =
        bitmap.pitch >= 0 ? bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch
                          : bitmap.buffer + std::ptrdiff_t(glyph.height - 1 - row) * -bitmap.pitch;
    // With pitch -12 and height 3, output row 0 reads from buffer + 24, the last stored row, so
    // coverage is top-down for either pitch sign.
    std::copy_n(source, glyph.width, glyph.coverage.data() + std::size_t(row) * std::size_t(glyph.width));
  }
}

}  // namespace

// A failed init releases the only reference, and the destructor closes any face already opened;
// success returns an autoreleased object that the caller must retain to keep.
FontFreeType* FontFreeType::create(const std::string& fontPath, float pixelSize, int outlineSize) {
  auto* font = new (std::nothrow) FontFreeType();
  if (!font) return nullptr;
  if (!font->init(fontPath, pixelSize, outlineSize)) {
    font->release();
    return nullptr;
  }
  font->autorelease();
  return font;
}

FontFreeType::~FontFreeType() {
  // _face is null unless a face opened, so only a real face is closed; _fontData is destroyed
  // after this body runs, so the memory outlives the face that reads it.
  if (_face) FT_Done_Face(_face);
}

bool FontFreeType::init(const std::string& fontPath, float pixelSize, int outlineSize) {
  // Rounds before the check so that the range test and the size given to FreeType agree: 11.6
  // becomes 12, and 0.4 rounds to 0 and is refused; the negated comparison also refuses NaN.
  const float rounded = std::round(pixelSize);
  if (!(rounded >= 1.0f && rounded <= float(kMaxPixelSize))) {
    log("Label: font size %g is outside 1..%d pixels", double(pixelSize), kMaxPixelSize);
    return false;
  }
  // With kMaxPixelSize at 512, outline widths from 0 to 128 pixels are accepted.
  if (outlineSize < 0 || outlineSize > kMaxPixelSize / 4) {
    log("Label: outline size %d is outside 0..%d pixels", outlineSize, kMaxPixelSize / 4);
    return false;
  }
  _outlineSize = outlineSize;
  FT_Library lib = library();
  if (!lib) return false;
  _fontData = FileUtils::getInstance()->getDataFromFile(fontPath);
  if (_fontData.isNull()) {
    log("Label: cannot read the font %s", fontPath.c_str());
    return false;
  }
  // The face reads directly from _fontData's buffer, which is why that member lives as long as the
  // face; _face is reset on failure so the destructor never closes a face that did not open.
  if (FT_New_Memory_Face(lib, _fontData.getBytes(), FT_Long(_fontData.getSize()), 0, &_face) != 0) {
    _face = nullptr;
    log("Label: %s is not a font FreeType can read", fontPath.c_str());
    return false;
  }
  // A Unicode map is preferred; otherwise the face's first map is tried. The call fails only when
  // neither can be set, because renderGlyph looks codes up in whichever map is selected.
  if (FT_Select_Charmap(_face, FT_ENCODING_UNICODE) != 0 &&
      (_face->num_charmaps == 0 || FT_Set_Charmap(_face, _face->charmaps[0]) != 0)) {
    log("Label: the font %s has no usable character map", fontPath.c_str());
    return false;
  }
  _pixelSize = int(rounded);
  if (FT_Set_Pixel_Sizes(_face, 0, FT_UInt(_pixelSize)) != 0) {
    log("Label: the font %s cannot be set to %d pixels", fontPath.c_str(), _pixelSize);
    return false;
  }
  // Size metrics are 26.6 fixed point, so shifting by 6 drops the fractional 64ths: a height of
  // 1216 gives 19 pixels. A non-positive line height, or a value above four times the size limit,
  // fails init.
  _lineHeight = int(_face->size->metrics.height >> 6);
  _ascender = int(_face->size->metrics.ascender >> 6);
  if (_lineHeight <= 0 || _lineHeight > 4 * kMaxPixelSize || _ascender > 4 * kMaxPixelSize) {
    log("Label: the font %s has unusable metrics", fontPath.c_str());
    return false;
  }
  _hasKerning = FT_HAS_KERNING(_face);
  return true;
}

bool FontFreeType::renderGlyph(char32_t code, Glyph& glyph) const {
  // Index 0 is the face's missing-glyph slot, so a character the face lacks returns false instead
  // of rendering a placeholder.
  const FT_UInt index = FT_Get_Char_Index(_face, FT_ULong(code));
  if (index == 0) return false;
  // The border is stroked from the unrendered vector outline, so outline faces take a separate
  // loading path.
  if (_outlineSize > 0) return renderOutline(index, glyph);
  if (FT_Load_Glyph(_face, index, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0) return false;
  const FT_GlyphSlot slot = _face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Only gray output is accepted because copyRows copies one byte per pixel; an empty bitmap, such
  // as a space's, still succeeds with zero size and just an advance.
  if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  glyph.width = int(bitmap.width);
  glyph.height = int(bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // The advance is truncated from 26.6 to whole pixels: 1000 becomes 15.
  glyph.advance = int(slot->metrics.horiAdvance >> 6);
  copyRows(bitmap, glyph);
  return true;
}

// Loads the vector outline without embedded bitmaps, strokes its outside border, and rasterises
// that border into gray coverage, keeping the filled glyph's advance.
bool FontFreeType::renderOutline(unsigned glyphIndex, Glyph& glyph) const {
  if (FT_Load_Glyph(_face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT) != 0 ||
      _face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(library(), &stroker) != 0) return false;
  // The stroke radius is given in 26.6 fixed point, with round caps and joins: a 3-pixel outline
  // becomes 192.
  FT_Stroker_Set(stroker, FT_Fixed(_outlineSize * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph image = nullptr;
  bool rendered = false;
  // Each of the last two calls is passed 1 so that it replaces image in place and frees the
  // previous glyph; the single FT_Done_Glyph below then frees whatever image holds at that point.
  if (FT_Get_Glyph(_face->glyph, &image) == 0 && FT_Glyph_StrokeBorder(&image, stroker, 0, 1) == 0 &&
      FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(image);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    // The same acceptance rule as the filled path applies: gray pixels, or an empty bitmap.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
      glyph.width = int(bitmap.width);
      glyph.height = int(bitmap.rows);
      glyph.left = bitmapGlyph->left;
      glyph.top = bitmapGlyph->top;
      // The advance comes from the unstroked slot, so an outlined glyph moves the pen exactly as
      // far as the filled one.
      glyph.advance = int(_face->glyph->metrics.horiAdvance >> 6);
      copyRows(bitmap, glyph);
      rendered = true;
    }
  }
  // Runs on every path, so the glyph and the stroker are freed whether or not rendering succeeded.
  if (image) FT_Done_Glyph(image);
  FT_Stroker_Done(stroker);
  return rendered;
}

int FontFreeType::getHorizontalKerning(char32_t first, char32_t second) const {
  if (!_hasKerning) return 0;
  FT_Vector kerning{};
  if (FT_Get_Kerning(_face, FT_Get_Char_Index(_face, FT_ULong(first)), FT_Get_Char_Index(_face, FT_ULong(second)),
                     FT_KERNING_DEFAULT, &kerning) != 0)
    return 0;
  // The horizontal kerning is shifted from 26.6 fixed point, which floors it: -96 becomes -2
  // pixels.
  return int(kerning.x >> 6);
}

}  // namespace cocos2d
