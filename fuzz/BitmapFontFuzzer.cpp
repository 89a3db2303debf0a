// Parses any bytes as a text bitmap-font description, and loads them as a font file whose pages are
// missing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "2d/CCFontFNT.h"
#include "FuzzEngine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cocos2d::BMFontConfiguration config;
  std::string error;
  cocos2d::BMFontConfiguration::parse(std::string(reinterpret_cast<const char*>(data), size), config, error);
  fuzzengine::write("fuzz.fnt", data, size);
  cocos2d::FontFNT::createFontAtlas("fuzz.fnt");
  fuzzengine::endInput();
  return 0;
}
