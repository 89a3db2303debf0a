/*
 * Reads text-format bitmap-font files and turns them into atlases. parse splits each line into a
 * tag and key=value pairs, checks each number's range through readInt, ignores tags other than
 * info, common, page, char and kerning, and cross-checks pages and characters once every line is
 * read. createFontAtlas reads the file and parses it, then loads each page image through the
 * texture cache from the .fnt file's directory. It then converts each character into a letter
 * definition shifted by the scaled image offset, and copies the kerning pairs.
 */
#include "2d/CCFontFNT.h"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

#include "2d/CCFontAtlas.h"
#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"

namespace cocos2d {
namespace {

// More pages or larger numbers than any real font uses: a file claiming them is corrupt.
constexpr int kMaxPages = 64;
constexpr int kMaxCoordinate = 1 << 16;

// One line of the file: a tag and its key=value pairs (values may be quoted).
struct Line {
  std::string tag;
  std::unordered_map<std::string, std::string> values;
};

// The first token is the tag, and the rest are keys with optional values; a key without '=' gets
// an empty value, and a repeated key keeps its last value. For example, `page id=0 file="a b.png"`
// yields tag "page", id "0" and file "a b.png".
Line splitLine(const std::string& text) {
  Line line;
  std::size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
  };
  skipSpaces();
  while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag += text[i++];
  while (true) {
    skipSpaces();
    if (i >= text.size()) break;
    std::string key;
    while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
      key += text[i++];
    std::string value;
    if (i < text.size() && text[i] == '=') {
      ++i;
      if (i < text.size() && text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        const std::size_t stop = close == std::string::npos ? text.size() : close;
        value = text.substr(i + 1, stop - i - 1);
        // A quote that is never closed takes the rest of the line as the value.
        i = close == std::string::npos ? text.size() : close + 1;
      } else {
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
      }
    }
    line.values[key] = value;
  }
  return line;
}

// Reads an integer field into `out`; a missing field keeps `out` unless it is required.
bool readInt(const Line& line, const char* key, int& out, bool required, int low, int high, std::string& error) {
  auto it = line.values.find(key);
  if (it == line.values.end()) {
    if (required) error = line.tag + " line without " + key;
    return !required;
  }
  const std::string& text = it->second;
  int value = 0;
  // from_chars must consume the whole text, so "12px" or "+5" is rejected rather than cut short.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    error = line.tag + " " + key + "=" + text + " is not a number in " + std::to_string(low) + ".." +
            std::to_string(high);
    return false;
  }
  // `out` is written only on success, so optional fields keep their defaults.
  out = value;
  return true;
}

// Keeps the trailing slash, so "fonts/a.fnt" gives "fonts/"; a bare file name gives an empty
// prefix.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool BMFontConfiguration::parse(const std::string& text, BMFontConfiguration& config, std::string& error) {
  config = BMFontConfiguration();
  // Text that begins with these three bytes is the binary variant of the format.
  if (text.compare(0, 3, "BMF") == 0) {
    error = "binary font files are not supported";
    return false;
  }
  std::istringstream lines(text);
  std::string raw;
  // -1 means no common line has been read yet; page lines and the final check both depend on it.
  int pages = -1;
  while (std::getline(lines, raw)) {
    const Line line = splitLine(raw);
    if (line.tag == "info") {
      int size = 0;
      if (!readInt(line, "size", size, false, -kMaxCoordinate, kMaxCoordinate, error)) return false;
      // A negative size is stored as its magnitude.
      config.fontSize = std::abs(size);
    } else if (line.tag == "common") {
      if (!readInt(line, "lineHeight", config.lineHeight, true, 1, kMaxCoordinate, error) ||
          !readInt(line, "base", config.base, false, -kMaxCoordinate, kMaxCoordinate, error) ||
          !readInt(line, "pages", pages, false, 1, kMaxPages, error))
        return false;
      if (pages < 0) pages = 1;
      // A later common line replaces the page list and drops the files set before it.
      config.pageFiles.assign(std::size_t(pages), std::string());
    } else if (line.tag == "page") {
      if (pages < 0) {
        error = "page line before the common line";
        return false;
      }
      int id = 0;
      // The allowed ids follow the common line's count; with pages=2 only 0 and 1 pass.
      if (!readInt(line, "id", id, true, 0, pages - 1, error)) return false;
      auto file = line.values.find("file");
      if (file == line.values.end() || file->second.empty()) {
        error = "page line without a file";
        return false;
      }
      config.pageFiles[std::size_t(id)] = file->second;
    } else if (line.tag == "char") {
      Char c;
      int id = 0;
      if (!readInt(line, "id", id, true, 0, 0x10FFFF, error) ||
          !readInt(line, "x", c.x, true, 0, kMaxCoordinate, error) ||
          !readInt(line, "y", c.y, true, 0, kMaxCoordinate, error) ||
          !readInt(line, "width", c.width, true, 0, kMaxCoordinate, error) ||
          !readInt(line, "height", c.height, true, 0, kMaxCoordinate, error) ||
          !readInt(line, "xoffset", c.xOffset, false, -kMaxCoordinate, kMaxCoordinate, error) ||
          !readInt(line, "yoffset", c.yOffset, false, -kMaxCoordinate, kMaxCoordinate, error) ||
          !readInt(line, "xadvance", c.xAdvance, false, -kMaxCoordinate, kMaxCoordinate, error) ||
          !readInt(line, "page", c.page, false, 0, kMaxPages - 1, error))
        return false;
      c.id = char32_t(id);
      config.chars.push_back(c);
    } else if (line.tag == "kerning") {
      Kerning k;
      int first = 0, second = 0;
      if (!readInt(line, "first", first, true, 0, 0x10FFFF, error) ||
          !readInt(line, "second", second, true, 0, 0x10FFFF, error) ||
          !readInt(line, "amount", k.amount, true, -kMaxCoordinate, kMaxCoordinate, error))
        return false;
      k.first = char32_t(first);
      k.second = char32_t(second);
      config.kernings.push_back(k);
    }
  }
  if (pages < 0) {
    error = "no common line";
    return false;
  }
  for (std::size_t i = 0; i < config.pageFiles.size(); ++i)
    if (config.pageFiles[i].empty()) {
      error = "page " + std::to_string(i) + " has no file";
      return false;
    }
  // Char lines may come before the common line, so their pages can only be checked here, against
  // the final count.
  for (const Char& c : config.chars)
    if (c.page >= pages) {
      error = "char " + std::to_string(unsigned(c.id)) + " is on page " + std::to_string(c.page) +
              ", which does not exist";
      return false;
    }
  return true;
}

namespace FontFNT {

FontAtlas* createFontAtlas(const std::string& fntFilePath, const Vec2& imageOffset) {
  FileUtils* files = FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(fntFilePath);
  const std::string text = fullPath.empty() ? std::string() : files->getStringFromFile(fullPath);
  // An empty file is treated the same as one that cannot be read.
  if (text.empty()) {
    log("Label: cannot read the bitmap font %s", fntFilePath.c_str());
    return nullptr;
  }
  BMFontConfiguration config;
  std::string error;
  if (!BMFontConfiguration::parse(text, config, error)) {
    log("Label: the bitmap font %s is malformed: %s", fntFilePath.c_str(), error.c_str());
    return nullptr;
  }
  TextureCache* textures = Director::getInstance()->getTextureCache();
  if (!textures) return nullptr;

  auto* atlas = new FontAtlas();
  // Autoreleased at once, so the early returns in the page loop below leave nothing behind.
  atlas->autorelease();
  atlas->setLineHeight(float(config.lineHeight));
  std::vector<Texture2D*> pages;
  for (const std::string& page : config.pageFiles) {
    // Page paths are relative to the resolved .fnt path, not the name the caller gave.
    Texture2D* texture = textures->addImage(directoryOf(fullPath) + page);
    if (!texture) {
      log("Label: the bitmap font %s lacks its page %s", fntFilePath.c_str(), page.c_str());
      return nullptr;
    }
    atlas->addTexture(texture, int(pages.size()));
    pages.push_back(texture);
  }
  // The offset is given in points and scaled to pixels; an offset of (10, 0) at a scale of 2 moves
  // U by 20.
  const float scale = Director::getInstance()->getContentScaleFactor();
  for (const BMFontConfiguration::Char& c : config.chars) {
    // parse has already rejected any page beyond the page list, so this index is in range.
    const Texture2D* page = pages[std::size_t(c.page)];
    const float x = float(c.x) + imageOffset.x * scale;
    const float y = float(c.y) + imageOffset.y * scale;
    // Each character's rectangle must lie within its page's pixels; a character that does not is
    // skipped and the others are kept.
    if (x < 0 || y < 0 || x + float(c.width) > float(page->getPixelsWide()) ||
        y + float(c.height) > float(page->getPixelsHigh())) {
      log("Label: the bitmap font %s places char %u outside its page", fntFilePath.c_str(), unsigned(c.id));
      continue;
    }
    FontLetterDefinition letter;
    letter.U = x;
    letter.V = y;
    letter.width = float(c.width);
    letter.height = float(c.height);
    letter.offsetX = float(c.xOffset);
    letter.offsetY = float(c.yOffset);
    letter.xAdvance = float(c.xAdvance);
    letter.textureID = c.page;
    letter.validDefinition = true;
    atlas->addLetterDefinition(c.id, letter);
  }
  // Kerning pairs are copied even for characters dropped above.
  for (const BMFontConfiguration::Kerning& k : config.kernings) atlas->setKerning(k.first, k.second, k.amount);
  return atlas;
}

}  // namespace FontFNT
}  // namespace cocos2d
