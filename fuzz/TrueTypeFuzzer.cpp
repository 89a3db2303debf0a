// Opens any bytes as a TrueType font and renders a few glyphs, plain and outlined, with kerning.
#include <cstddef>
#include <cstdint>

#include "2d/CCFontFreeType.h"
#include "FuzzEngine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzengine::write("fuzz.ttf", data, size);
  for (int outline : {0, 2}) {
    cocos2d::FontFreeType* font = cocos2d::FontFreeType::create(path, 24, outline);
    if (!font) continue;
    cocos2d::FontFreeType::Glyph glyph;
    for (char32_t code : {U'A', U'g', U' ', U'\u00e9', U'\u4e00'}) font->renderGlyph(code, glyph);
    font->getHorizontalKerning(U'A', U'V');
  }
  fuzzengine::endInput();
  return 0;
}
