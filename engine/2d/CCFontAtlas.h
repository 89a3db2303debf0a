#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CCRef.h"
#include "base/CCVector.h"

namespace cocos2d {

class FontFreeType;
class Texture2D;

// Where one character's image lies in the atlas and how it is placed, all in pixels.
struct FontLetterDefinition {
  float U = 0.0f;  // left edge in the page
  float V = 0.0f;  // top edge in the page
  float width = 0.0f;
  float height = 0.0f;
  float offsetX = 0.0f;  // from the pen to the image's left edge
  float offsetY = 0.0f;  // from the line's top down to the image's top edge
  float xAdvance = 0.0f;
  int textureID = 0;  // the page
  bool validDefinition = false;
};

// The character images of one font in one or more texture pages. A TrueType atlas renders characters
// into its pages when a text first needs them; a bitmap-font atlas is filled once by its loader.
class FontAtlas : public Ref {
 public:
  static constexpr int kPageWidth = 1024;
  static constexpr int kPageHeight = 1024;

  // A dynamic atlas over `font` (retained). Its pages are 8-bit coverage.
  explicit FontAtlas(FontFreeType* font);
  // An empty atlas for a bitmap font.
  FontAtlas() = default;
  ~FontAtlas() override;

  // Renders the characters of `text` that are not in the atlas yet (dynamic atlases only). Characters
  // the font lacks, or whose image is larger than a page, get no definition (the latter with a log line).
  void prepareLetterDefinitions(const std::u32string& text);
  void addLetterDefinition(char32_t code, const FontLetterDefinition& definition);
  bool getLetterDefinitionForChar(char32_t code, FontLetterDefinition& definition) const;

  void addTexture(Texture2D* texture, int page);
  Texture2D* getTexture(int page) const;
  int getPageCount() const { return int(_pages.size()); }

  // Pixels between two baselines, and from a line's top to its baseline.
  float getLineHeight() const { return _lineHeight; }
  void setLineHeight(float lineHeight) { _lineHeight = lineHeight; }

  int getKerning(char32_t first, char32_t second) const;
  void setKerning(char32_t first, char32_t second, int amount);

  FontFreeType* getFont() const { return _font; }

 private:
  bool addGlyph(char32_t code);
  void startPage();
  void uploadDirtyRows();

  FontFreeType* _font = nullptr;  // retained; null for bitmap fonts
  std::unordered_map<char32_t, FontLetterDefinition> _letters;
  std::vector<Texture2D*> _pages;  // retained; null for a page drawn without GL
  std::unordered_map<std::uint64_t, int> _kerning;
  float _lineHeight = 0.0f;

  // Packing state of the page being filled: shelves of glyphs, left to right, top to bottom.
  std::vector<unsigned char> _pageCoverage;
  int _penX = 0;
  int _penY = 0;
  int _shelfHeight = 0;
  int _dirtyTop = -1;
  int _dirtyBottom = -1;
};

}  // namespace cocos2d
