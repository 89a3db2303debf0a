#pragma once

#include <string>
#include <vector>

#include "math/Vec2.h"

namespace cocos2d {

class FontAtlas;

// The contents of a text-format bitmap-font (.fnt) file, in pixels.
struct BMFontConfiguration {
  struct Char {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
  };
  struct Kerning {
    char32_t first = 0, second = 0;
    int amount = 0;
  };

  int fontSize = 0;  // the info line's size, positive
  int lineHeight = 0;
  int base = 0;
  std::vector<std::string> pageFiles;  // by page id, as written in the file
  std::vector<Char> chars;
  std::vector<Kerning> kernings;

  // False, with the reason in `error`, for text that is not a well-formed font description: unknown
  // numbers, a missing common line, pages without files, characters on pages that do not exist.
  static bool parse(const std::string& text, BMFontConfiguration& config, std::string& error);
};

namespace FontFNT {

// An atlas with the font's pages loaded through the texture cache (page files are relative to the
// .fnt file). Autoreleased; null with a log line when the file is missing or malformed or a page image
// cannot be loaded. Characters whose rectangle lies outside their page are dropped with a log line.
FontAtlas* createFontAtlas(const std::string& fntFilePath, const Vec2& imageOffset = Vec2::ZERO);

}  // namespace FontFNT
}  // namespace cocos2d
