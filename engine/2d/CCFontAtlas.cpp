/*
 * Builds and queries one font's character atlas. A dynamic atlas fills itself through
 * prepareLetterDefinitions and addGlyph, which packs each new character image into shelves of a
 * CPU coverage buffer for the newest page and records the range of rows it changed.
 * uploadDirtyRows then sends only those rows to that page's texture, and startPage flushes any
 * pending rows before it resets the buffer. A bitmap atlas is filled from outside through
 * addTexture, addLetterDefinition and setKerning. Kerning comes from the font when there is one,
 * and otherwise from the pair table.
 */
#include "2d/CCFontAtlas.h"

#include <algorithm>

#include "2d/CCFontFreeType.h"
#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "math/CCGeometry.h"
#include "renderer/CCTexture2D.h"

namespace cocos2d {
namespace {

// Empty pixels around each glyph, so filtering never reaches into a neighbour.
constexpr int kPadding = 2;

// Packs two code points into one key, with the first in the high 32 bits; for example (0x41, 0x56)
// becomes 0x0000004100000056.
std::uint64_t pairKey(char32_t first, char32_t second) {
  return (std::uint64_t(first) << 32) | std::uint64_t(second);
}

}  // namespace

FontAtlas::FontAtlas(FontFreeType* font) : _font(font) {
  _font->retain();
  _lineHeight = float(_font->getLineHeight());
}

FontAtlas::~FontAtlas() {
  for (Texture2D* page : _pages)
    if (page) page->release();
  if (_font) _font->release();
}

void FontAtlas::prepareLetterDefinitions(const std::u32string& text) {
  if (!_font) return;
  for (char32_t code : text)
    if (code != U'\n' && !_letters.count(code)) addGlyph(code);
  // Runs once after all new glyphs are added, so a whole string costs at most one texture update
  // for the last page.
  uploadDirtyRows();
}

// A new coverage page; its texture exists only while the director has a GL context (without one the
// letters are still measured and laid out, just not drawn).
void FontAtlas::startPage() {
  // Pending rows belong to the page being closed, so they must reach its texture before the buffer
  // is zeroed for the next page.
  uploadDirtyRows();
  _pageCoverage.assign(std::size_t(kPageWidth) * kPageHeight, 0);
  Texture2D* texture = nullptr;
  if (Director::getInstance()->getRenderer()) {
    texture = new Texture2D();
    if (!texture->initWithData(_pageCoverage.data(), ssize_t(_pageCoverage.size()), Texture2D::PixelFormat::A8,
                               kPageWidth, kPageHeight, Size(kPageWidth, kPageHeight))) {
      texture->release();
      texture = nullptr;
    }
  }
  // A null entry is still pushed, so page indices keep matching each letter's textureID.
  _pages.push_back(texture);
  _penX = _penY = _shelfHeight = 0;
}

bool FontAtlas::addGlyph(char32_t code) {
  FontFreeType::Glyph glyph;
  if (!_font->renderGlyph(code, glyph)) return false;
  FontLetterDefinition letter;
  letter.offsetX = float(glyph.left);
  // Turns the bitmap's top above the baseline into a distance down from the line top; with an
  // ascender of 12 and a top of 9, offsetY is 3.
  letter.offsetY = float(_font->getAscender() - glyph.top);
  letter.xAdvance = float(glyph.advance);
  letter.width = float(glyph.width);
  letter.height = float(glyph.height);
  letter.validDefinition = true;
  // Images with no pixels, such as a space, take no room; they point at the current page, or at
  // page 0 before any page exists.
  if (glyph.width == 0 || glyph.height == 0) {
    letter.textureID = std::max(0, int(_pages.size()) - 1);
    _letters[code] = letter;
    return true;
  }
  // The check uses a whole page, so any glyph that passes fits on a fresh page after startPage
  // below.
  if (glyph.width + 2 * kPadding > kPageWidth || glyph.height + 2 * kPadding > kPageHeight) {
    log("Label: the glyph U+%04X (%d x %d pixels) is larger than a font atlas page", unsigned(code), glyph.width,
        glyph.height);
    return false;
  }
  if (_pages.empty()) startPage();
  // Shelf packing: for example, with the pen at x 1000 and a glyph 30 wide, 1000 + 34 > 1024, so a
  // new shelf starts below the tallest glyph of this one.
  if (_penX + glyph.width + 2 * kPadding > kPageWidth) {
    _penX = 0;
    _penY += _shelfHeight;
    _shelfHeight = 0;
  }
  // startPage resets the pen to the top-left, so the glyph goes at the top of the new page.
  if (_penY + glyph.height + 2 * kPadding > kPageHeight) startPage();
  const int x = _penX + kPadding;
  const int y = _penY + kPadding;
  // Copied row by row because a glyph row is glyph.width bytes long, while a page row is
  // kPageWidth bytes long.
  for (int row = 0; row < glyph.height; ++row)
    std::copy_n(glyph.coverage.data() + std::size_t(row) * std::size_t(glyph.width), glyph.width,
                _pageCoverage.data() + std::size_t(y + row) * kPageWidth + std::size_t(x));
  // The dirty range is the union of the rows touched since the last upload, and -1 means none.
  _dirtyTop = _dirtyTop < 0 ? y : std::min(_dirtyTop, y);
  _dirtyBottom = std::max(_dirtyBottom, y + glyph.height);
  _penX += glyph.width + 2 * kPadding;
  _shelfHeight = std::max(_shelfHeight, glyph.height + 2 * kPadding);

  letter.U = float(x);
  letter.V = float(y);
  letter.textureID = int(_pages.size()) - 1;
  _letters[code] = letter;
  return true;
}

void FontAtlas::uploadDirtyRows() {
  if (_dirtyTop < 0 || _pages.empty() || !_pages.back()) return;
  _pages.back()->updateWithData(_pageCoverage.data() + std::size_t(_dirtyTop) * kPageWidth, 0, _dirtyTop,
                                kPageWidth, _dirtyBottom - _dirtyTop);
  _dirtyTop = _dirtyBottom = -1;
}

void FontAtlas::addLetterDefinition(char32_t code, const FontLetterDefinition& definition) {
  _letters[code] = definition;
}

bool FontAtlas::getLetterDefinitionForChar(char32_t code, FontLetterDefinition& definition) const {
  auto it = _letters.find(code);
  if (it == _letters.end()) return false;
  definition = it->second;
  return definition.validDefinition;
}

// Missing slots are filled with nulls. The new texture is retained before the old one is released,
// so passing the texture already in the slot keeps it alive.
void FontAtlas::addTexture(Texture2D* texture, int page) {
  if (page < 0 || !texture) return;
  if (std::size_t(page) >= _pages.size()) _pages.resize(std::size_t(page) + 1, nullptr);
  texture->retain();
  if (_pages[std::size_t(page)]) _pages[std::size_t(page)]->release();
  _pages[std::size_t(page)] = texture;
}

Texture2D* FontAtlas::getTexture(int page) const {
  return page >= 0 && std::size_t(page) < _pages.size() ? _pages[std::size_t(page)] : nullptr;
}

int FontAtlas::getKerning(char32_t first, char32_t second) const {
  // A dynamic atlas always asks its font; the pair table is read only by bitmap atlases.
  if (_font) return _font->getHorizontalKerning(first, second);
  auto it = _kerning.find(pairKey(first, second));
  return it == _kerning.end() ? 0 : it->second;
}

void FontAtlas::setKerning(char32_t first, char32_t second, int amount) {
  _kerning[pairKey(first, second)] = amount;
}

}  // namespace cocos2d
