/*
 * Builds and draws a text node from font atlases. Creation functions and setters choose an atlas
 * (a TrueType file, a .fnt bitmap font, or the system font, which is resolved lazily to a TrueType
 * file) and mark the label dirty. The first content-size query, line-count query or visit after a
 * change runs updateContent. updateContent loads the needed glyphs, lays out every character into
 * quad batches grouped by texture page, and colours their vertices. draw then submits one
 * triangles command per page, effect batches (outline or shadow) before text; text and effect
 * colours live in uniforms of program states the label owns, while vertex colours carry the node's
 * colour and opacity.
 */
#include "2d/CCLabel.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "2d/CCFontAtlas.h"
#include "2d/CCFontAtlasCache.h"
#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "base/ccMacros.h"
#include "base/ccUTF8.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramCache.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"

namespace cocos2d {
namespace {

// The face the system font is drawn with when its name is not a font file.
constexpr const char* kDefaultSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// One draw command indexes its vertices with 16 bits.
constexpr std::size_t kMaxQuadsPerPage = 65536 / 4;

// 0x3000 is the ideographic space, which counts like an ASCII space both for word breaks and for
// dropping spaces at the start of a wrapped line; newlines are handled separately in
// layoutLetters.
bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == 0x3000;
}

// Ideographic scripts break between any two characters.
bool isCJK(char32_t c) {
  // Each character in these ranges forms a one-character unit in layoutLetters, so a line can wrap
  // before any of them without spaces.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

Vec4 toVec4(const Color4B& c) {
  // Channels map from 0..255 to 0..1 for the shader: 128 becomes about 0.502.
  return Vec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// A program state of the label's own (retained), since its colour uniform is not shared; null without GL.
GLProgramState* newLabelState() {
  // Returns null without a renderer; setFontAtlas then installs a null state, and draw returns
  // early while _glProgramState is null.
  if (!Director::getInstance()->getRenderer()) return nullptr;
  GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_LABEL_NORMAL);
  GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
  // This retain is the label's own reference and is released in the destructor; each label gets
  // its own state, so one label's colour uniform never changes another's.
  CC_SAFE_RETAIN(state);
  return state;
}

// Shared tail of every create function: when init fails, the fresh object's only reference is
// released and null returned; otherwise the object is autoreleased.
template <typename Init>
Label* make(Label* label, Init init) {
  if (!label) return nullptr;
  if (!init(label)) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

}  // namespace

// ---- creation

Label* Label::create() {
  return make(new (std::nothrow) Label(), [](Label*) { return true; });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  // Only records the font; updateSystemFont resolves the atlas on first layout, so this init
  // cannot fail.
  return make(new (std::nothrow) Label(hAlignment, vAlignment), [&](Label* label) {
    label->setSystemFontName(font);
    label->setSystemFontSize(fontSize);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    return true;
  });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  // Checked before allocating, so a missing file returns null without building a label.
  if (!FileUtils::getInstance()->isFileExist(fontFilePath)) return nullptr;
  return make(new (std::nothrow) Label(hAlignment, vAlignment), [&](Label* label) {
    // A null atlas from the cache makes init fail, which releases the label.
    if (!label->setTTFConfig(TTFConfig(fontFilePath, fontSize, GlyphCollection::DYNAMIC))) return false;
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    return true;
  });
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
  if (!FileUtils::getInstance()->isFileExist(ttfConfig.fontFilePath)) return nullptr;
  // The dimensions stay zero, so maxLineWidth alone decides wrapping.
  return make(new (std::nothrow) Label(hAlignment), [&](Label* label) {
    if (!label->setTTFConfig(ttfConfig)) return false;
    label->setMaxLineWidth(float(maxLineWidth));
    label->setString(text);
    return true;
  });
}

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text,
                               const TextHAlignment& hAlignment, int maxLineWidth, const Vec2& imageOffset) {
  return make(new (std::nothrow) Label(hAlignment), [&](Label* label) {
    if (!label->setBMFontFilePath(bmfontPath, imageOffset)) return false;
    label->setMaxLineWidth(float(maxLineWidth));
    label->setString(text);
    return true;
  });
}

Label::Label(TextHAlignment hAlignment, TextVAlignment vAlignment)
    : _hAlignment(hAlignment), _vAlignment(vAlignment) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // A new label starts with the system font pending, so even one from create() lays itself out
  // with the system font at the default size on first use.
  _systemFontDirty = true;
}

Label::~Label() {
  // Releases the four references the label may hold; CC_SAFE_RELEASE skips null pointers.
  CC_SAFE_RELEASE(_fontAtlas);
  CC_SAFE_RELEASE(_outlineAtlas);
  CC_SAFE_RELEASE(_textState);
  CC_SAFE_RELEASE(_effectState);
}

// ---- fonts

void Label::setFontAtlas(FontAtlas* atlas, LabelType type) {
  // Skipped when the atlas is unchanged, so it is never released while still in use; otherwise the
  // new atlas is retained before the old one is released.
  if (atlas != _fontAtlas) {
    CC_SAFE_RETAIN(atlas);
    CC_SAFE_RELEASE(_fontAtlas);
    _fontAtlas = atlas;
  }
  _currentLabelType = type;
  // TrueType glyphs are coverage tinted by the text colour; bitmap-font pages are ordinary images.
  const bool ttf = type != LabelType::BMFONT;
  if (ttf) {
    if (!_textState) _textState = newLabelState();
    setGLProgramState(_textState);
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  } else {
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    // Page 0's alpha format decides the blend for every page of a bitmap font.
    Texture2D* page = atlas ? atlas->getTexture(0) : nullptr;
    _blendFunc = page && page->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  }
  // A font change makes the outline atlas stale, because it is keyed by the same path and pixel
  // size, so it is fetched again before the uniforms and the layout are refreshed.
  updateOutlineAtlas();
  updateUniforms();
  _contentDirty = true;
}

bool Label::setTTFConfig(const TTFConfig& ttfConfig) {
  // Atlases are requested in pixels: 20 points at a content scale factor of 2 asks for 40.
  const float pixels = ttfConfig.fontSize * Director::getInstance()->getContentScaleFactor();
  FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(ttfConfig.fontFilePath, pixels);
  if (!atlas) return false;
  // State changes only after the atlas has loaded, so a failed call leaves the previous font in
  // place.
  _fontConfig = ttfConfig;
  _systemFontDirty = false;
  // Outline and shadow exclude each other: an outline in the config turns the shadow off, while a
  // config without one keeps the current outline size.
  if (ttfConfig.outlineSize > 0) {
    _outlineSize = ttfConfig.outlineSize;
    _shadowEnabled = false;
  }
  setFontAtlas(atlas, LabelType::TTF);
  return true;
}

bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset, float fontSize) {
  FontAtlas* atlas = FontAtlasCache::getFontAtlasFNT(bmfontFilePath, imageOffset);
  if (!atlas) return false;
  _bmFontPath = bmfontFilePath;
  // A size above 0 is turned into _bmFontScale during updateContent.
  _bmFontSize = fontSize;
  _systemFontDirty = false;
  // Bitmap fonts get no outline atlas, so any outline size is dropped.
  _outlineSize = 0;
  setFontAtlas(atlas, LabelType::BMFONT);
  return true;
}

void Label::setSystemFontName(const std::string& font) {
  // Repeated values are ignored only while the system font is in use; otherwise the call switches
  // a TrueType or bitmap-font label back to the system font at the next layout.
  if (font == _systemFont && _currentLabelType == LabelType::STRING_TEXTURE) return;
  _systemFont = font;
  _systemFontDirty = true;
  _contentDirty = true;
}

void Label::setSystemFontSize(float fontSize) {
  if (fontSize == _systemFontSize && _currentLabelType == LabelType::STRING_TEXTURE) return;
  _systemFontSize = fontSize;
  _systemFontDirty = true;
  _contentDirty = true;
}

// The system font becomes the label's font when it was named last; a font that cannot be loaded leaves
// the label without glyphs.
void Label::updateSystemFont() {
  _systemFontDirty = false;
  // A system font is the device's, normally no file: looking for one is no missing-file event.
  FileUtils* files = FileUtils::getInstance();
  // The popup setting is saved and restored around the file lookup, so the caller's setting
  // survives.
  const bool notify = files->isPopupNotify();
  files->setPopupNotify(false);
  // An empty name, or one that is not an existing file, falls back to the built-in default path.
  const std::string path = !_systemFont.empty() && files->isFileExist(_systemFont) ? _systemFont
                                                                                   : kDefaultSystemFontFile;
  files->setPopupNotify(notify);
  // Set before the lookup below: with the dirty flag already cleared and the type possibly still
  // TTF, fontPixelSize reads _fontConfig.fontSize, which now holds the system size.
  _fontConfig = TTFConfig(path, _systemFontSize);
  // A null atlas is accepted here and leaves the label empty; updateContent then gives it zero
  // size.
  setFontAtlas(FontAtlasCache::getFontAtlasTTF(path, fontPixelSize()), LabelType::STRING_TEXTURE);
}

std::string Label::fontPathForPixels() const {
  return _fontConfig.fontFilePath;
}

float Label::fontPixelSize() const {
  // Uses the system size while the system font is in use or pending, and the config size
  // otherwise, then converts points to pixels.
  const float points = _currentLabelType == LabelType::STRING_TEXTURE || _systemFontDirty ? _systemFontSize
                                                                                           : _fontConfig.fontSize;
  return points * Director::getInstance()->getContentScaleFactor();
}

void Label::updateOutlineAtlas() {
  FontAtlas* outline = nullptr;
  // Fetched with the text atlas's path and pixel size plus the outline width, so outline glyphs
  // match the filled ones; bitmap fonts, and labels without a text atlas, get none.
  if (_outlineSize > 0 && _currentLabelType != LabelType::BMFONT && _fontAtlas)
    outline = FontAtlasCache::getFontAtlasTTF(fontPathForPixels(), fontPixelSize(), _outlineSize);
  if (outline != _outlineAtlas) {
    CC_SAFE_RETAIN(outline);
    CC_SAFE_RELEASE(_outlineAtlas);
    _outlineAtlas = outline;
  }
}

// ---- text and appearance

void Label::setString(const std::string& text) {
  // Equal text returns before decoding, so repeating a string causes no relayout.
  if (text == _utf8Text) return;
  _utf8Text = text;
  std::u32string utf32;
  if (!StringUtils::UTF8ToUTF32(_utf8Text, utf32)) {
    log("Label: the text is not valid UTF-8");
    return;
  }
  _utf32Text = std::move(utf32);
  _contentDirty = true;
}

int Label::getStringNumLines() {
  // The line count is a layout result, so any pending change is laid out first.
  if (_contentDirty || _systemFontDirty) updateContent();
  return _numberOfLines;
}

int Label::getStringLength() {
  // Counts code points rather than UTF-8 bytes: "héllo" gives 5.
  return int(_utf32Text.length());
}

void Label::setTextColor(const Color4B& color) {
  _textColor = color;
  // Only the uniform changes; vertices are untouched, so no relayout is needed.
  updateUniforms();
}

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int /*blurRadius*/) {
  _shadowEnabled = true;
  _shadowColor = shadowColor;
  _shadowOffset = offset;
  _effectColor = shadowColor;
  // Turning on a shadow clears any outline, because both use the effect batches and _effectColor.
  _outlineSize = 0;
  updateOutlineAtlas();
  updateUniforms();
  _contentDirty = true;
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize) {
  if (outlineSize <= 0 || _currentLabelType == LabelType::BMFONT) return;
  _outlineSize = outlineSize;
  _effectColor = outlineColor;
  _shadowEnabled = false;
  updateOutlineAtlas();
  updateUniforms();
  _contentDirty = true;
}

void Label::disableEffect() {
  // The uniforms are left as they are; with neither effect enabled, the next layout leaves the
  // effect batches empty.
  _shadowEnabled = false;
  _outlineSize = 0;
  updateOutlineAtlas();
  _contentDirty = true;
}

void Label::setBlendFunc(const BlendFunc& blendFunc) {
  // The next setFontAtlas overwrites this value.
  _blendFunc = blendFunc;
}

void Label::updateUniforms() {
  // Both states use the same uniform name, so a glyph's colour depends on which state draws its
  // batch.
  if (_textState) _textState->setUniformVec4("u_textColor", toVec4(_textColor));
  if (_outlineSize > 0 || _shadowEnabled) {
    // Created on the first effect; bitmap fonts never get one, because draw uses their main state
    // for effects.
    if (!_effectState && _currentLabelType != LabelType::BMFONT) _effectState = newLabelState();
    if (_effectState) _effectState->setUniformVec4("u_textColor", toVec4(_effectColor));
  }
}

// ---- layout

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  setHorizontalAlignment(hAlignment);
  setVerticalAlignment(vAlignment);
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
  if (hAlignment == _hAlignment) return;
  _hAlignment = hAlignment;
  _contentDirty = true;
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
  if (vAlignment == _vAlignment) return;
  _vAlignment = vAlignment;
  _contentDirty = true;
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
  if (breakWithoutSpace == _lineBreakWithoutSpaces) return;
  _lineBreakWithoutSpaces = breakWithoutSpace;
  _contentDirty = true;
}

void Label::setMaxLineWidth(float maxLineWidth) {
  // Ignored while a dimensions width is set, because that width is the wrap width.
  if (_labelDimensions.width > 0 || maxLineWidth == _maxLineWidth) return;
  _maxLineWidth = maxLineWidth;
  _contentDirty = true;
}

void Label::setDimensions(float width, float height) {
  if (width == _labelDimensions.width && height == _labelDimensions.height) return;
  _labelDimensions = Size(width, height);
  // The width doubles as the wrap width, so a width of 0 also turns wrapping off.
  _maxLineWidth = width;
  _contentDirty = true;
}

void Label::setLineHeight(float height) {
  if (_currentLabelType == LabelType::STRING_TEXTURE) {
    log("Label: the system font has no settable line height");
    return;
  }
  if (height == _lineHeight) return;
  _lineHeight = height;
  _contentDirty = true;
}

float Label::getLineHeight() const {
  // A set line height wins; otherwise the atlas's pixel height (scaled for bitmap fonts) is
  // converted to points: 48 pixels at scale factor 2 gives 24.
  if (_lineHeight > 0) return _lineHeight;
  if (!_fontAtlas) return 0.0f;
  const float scale = _currentLabelType == LabelType::BMFONT ? _bmFontScale : 1.0f;
  return _fontAtlas->getLineHeight() * scale / Director::getInstance()->getContentScaleFactor();
}

void Label::setLineSpacing(float height) {
  if (height == _lineSpacing) return;
  _lineSpacing = height;
  _contentDirty = true;
}

void Label::setAdditionalKerning(float space) {
  if (space == _additionalKerning) return;
  _additionalKerning = space;
  _contentDirty = true;
}

const Size& Label::getContentSize() const {
  // The const_cast lets this const getter run the lazy layout, which updates the cached size it
  // returns.
  if (_contentDirty || _systemFontDirty) const_cast<Label*>(this)->updateContent();
  return _contentSize;
}

Rect Label::getBoundingBox() const {
  // Forces the lazy layout so that Node's bounding box uses the current content size.
  getContentSize();
  return Node::getBoundingBox();
}

void Label::updateContent() {
  // The system font is resolved first because it supplies the atlas that everything below needs.
  if (_systemFontDirty) updateSystemFont();
  _contentDirty = false;
  // Batches are rebuilt from scratch on every layout.
  _batches.clear();
  _effectBatches.clear();
  _numberOfLines = 0;
  // Empty text, or no atlas, leaves zero lines and a zero content size.
  if (_utf32Text.empty() || !_fontAtlas) {
    Node::setContentSize(Size::ZERO);
    return;
  }
  _bmFontScale = 1.0f;
  if (_currentLabelType == LabelType::BMFONT && _bmFontSize > 0) {
    // The .fnt file's own size; the atlas line height stands in for a file without one.
    const float original = _fontAtlas->getLineHeight();
    // Example: _bmFontSize 16 at scale factor 2 with a 64-pixel atlas line height gives a scale of
    // 0.5.
    if (original > 0) _bmFontScale = _bmFontSize * Director::getInstance()->getContentScaleFactor() / original;
  }
  // Glyphs must be in the atlases before layout reads their definitions; the outline atlas gets
  // the same characters so that each letter is found in both.
  _fontAtlas->prepareLetterDefinitions(_utf32Text);
  if (_outlineAtlas) _outlineAtlas->prepareLetterDefinitions(_utf32Text);
  layoutLetters();
  updateColor();
}

// Places every character: lines broken at newlines and, with a width, between words (or anywhere without
// spaces); each line aligned in the content area. Works in pixels, places quads in points.
void Label::layoutLetters() {
  // Every distance is converted to pixels: a 100-point width at scale factor 2 wraps at 200. A set
  // line height is multiplied by the scale factor only, never by the bitmap-font scale.
  const float csf = Director::getInstance()->getContentScaleFactor();
  const float scale = _currentLabelType == LabelType::BMFONT ? _bmFontScale : 1.0f;
  const float lineHeight = _lineHeight > 0 ? _lineHeight * csf : _fontAtlas->getLineHeight() * scale;
  const float spacing = _lineSpacing * csf;
  const float kerning = _additionalKerning * csf;
  const float maxWidth = (_labelDimensions.width > 0 ? _labelDimensions.width : _maxLineWidth) * csf;

  // Each letter keeps only its pen x and line number; alignment waits until every line's width is
  // known.
  struct Placed {
    char32_t code;
    float x;
    int line;
  };
  std::vector<Placed> placed;
  placed.reserve(_utf32Text.size());
  std::vector<float> lineWidths(1, 0.0f);
  float penX = 0.0f;
  float lineEnd = 0.0f;  // the pen after the line's last non-space character
  char32_t previous = 0;
  // Marks a line begun by automatic wrapping, whose leading spaces are then skipped.
  bool wrapped = false;

  FontLetterDefinition letter;
  // Measures a character exactly as the placement loop advances it, kerning with the previous
  // character included, so a word's measured width matches its placed width; a character without a
  // definition measures 0.
  auto advanceOf = [&](char32_t code, char32_t before) {
    if (!_fontAtlas->getLetterDefinitionForChar(code, letter)) return 0.0f;
    float advance = letter.xAdvance * scale + kerning;
    if (before) advance += float(_fontAtlas->getKerning(before, code)) * scale;
    return advance;
  };
  // Closes the current line at the given width and opens an empty one; kerning does not carry
  // across the break.
  auto newLine = [&](float width) {
    lineWidths.back() = width;
    lineWidths.push_back(0.0f);
    penX = lineEnd = 0.0f;
    previous = 0;
  };

  const std::size_t count = _utf32Text.size();
  for (std::size_t i = 0; i < count;) {
    const char32_t code = _utf32Text[i];
    if (code == U'\n') {
      // A newline closes the line at the pen, so trailing spaces count toward its width, unlike a
      // wrap.
      newLine(penX);
      wrapped = false;
      ++i;
      continue;
    }
    const bool space = isSpace(code);
    std::size_t end = i + 1;
    // The unit to place is one space, one CJK character, or, unless breaking anywhere, a run up to
    // the next space, newline or CJK character: in "ab cd", i = 0 gives end = 2.
    if (!space && !_lineBreakWithoutSpaces && !isCJK(code))
      while (end < count && !isSpace(_utf32Text[end]) && _utf32Text[end] != U'\n' && !isCJK(_utf32Text[end])) ++end;
    if (space && wrapped && penX == 0.0f) {  // a line that wrapped starts at its next word
      i = end;
      continue;
    }
    // Only measured when the line already has content, so a unit wider than the whole line is
    // placed at a line start and overflows rather than wrapping forever.
    if (maxWidth > 0 && !space && penX > 0) {
      float width = 0.0f;
      char32_t before = previous;
      for (std::size_t k = i; k < end; ++k) {
        width += advanceOf(_utf32Text[k], before);
        before = _utf32Text[k];
      }
      // The closed line's width is lineEnd, so trailing spaces do not affect alignment: with
      // maxWidth 100, lineEnd 80 after "ab ", pen 90 and a 20-pixel word, 110 > 100 closes the
      // line at 80.
      if (penX + width > maxWidth) {
        newLine(lineEnd);
        wrapped = true;
      }
    }
    for (std::size_t k = i; k < end; ++k) {
      const char32_t c = _utf32Text[k];
      // Characters without a definition are skipped and take no space.
      if (!_fontAtlas->getLetterDefinitionForChar(c, letter)) continue;
      if (previous) penX += float(_fontAtlas->getKerning(previous, c)) * scale;
      placed.push_back({c, penX, int(lineWidths.size()) - 1});
      penX += letter.xAdvance * scale + kerning;
      previous = c;
      // Spaces move the pen but not lineEnd.
      if (!space) lineEnd = penX;
    }
    i = end;
  }
  // The last line ends at the pen, trailing spaces included.
  lineWidths.back() = penX;

  _numberOfLines = int(lineWidths.size());
  // lineWidths always holds at least one entry, so max_element is valid; the result is in points.
  const float textWidth = *std::max_element(lineWidths.begin(), lineWidths.end()) / csf;
  // n lines take n line heights and n - 1 spacings: 3 lines of 40 pixels with spacing 4 at scale
  // factor 2 give (120 + 8) / 2 = 64 points.
  const float textHeight = (float(_numberOfLines) * lineHeight + float(_numberOfLines - 1) * spacing) / csf;
  const Size size(_labelDimensions.width > 0 ? _labelDimensions.width : textWidth,
                  _labelDimensions.height > 0 ? _labelDimensions.height : textHeight);
  Node::setContentSize(size);

  // blockTop is the first line's top edge, with y growing up from the bottom: TOP uses the full
  // height, CENTER centres the block, and BOTTOM puts its bottom at 0.
  float blockTop = size.height;
  if (_vAlignment == TextVAlignment::CENTER)
    blockTop = (size.height + textHeight) / 2;
  else if (_vAlignment == TextVAlignment::BOTTOM)
    blockTop = textHeight;

  for (const Placed& p : placed) {
    const float lineWidth = lineWidths[std::size_t(p.line)] / csf;
    float lineLeft = 0.0f;
    if (_hAlignment == TextHAlignment::CENTER)
      lineLeft = (size.width - lineWidth) / 2;
    else if (_hAlignment == TextHAlignment::RIGHT)
      lineLeft = size.width - lineWidth;
    const float lineTop = blockTop - float(p.line) * (lineHeight + spacing) / csf;
    const float left = lineLeft + p.x / csf;

    // Outline quads go to the effect batches, which draw first and therefore sit behind the text;
    // the outline glyph's own offsets place its larger bitmap around the filled one.
    if (_outlineAtlas && _outlineAtlas->getLetterDefinitionForChar(p.code, letter))
      addQuad(_effectBatches, _outlineAtlas, letter, left, lineTop, scale);
    if (!_fontAtlas->getLetterDefinitionForChar(p.code, letter)) continue;
    // The shadow is a copy of the text glyph moved by the offset in points.
    if (_shadowEnabled)
      addQuad(_effectBatches, _fontAtlas, letter, left + _shadowOffset.width, lineTop + _shadowOffset.height, scale);
    addQuad(_batches, _fontAtlas, letter, left, lineTop, scale);
  }
}

void Label::addQuad(std::vector<std::unique_ptr<PageBatch>>& batches, FontAtlas* atlas,
                    const FontLetterDefinition& letter, float left, float top, float scale) {
  // Blank glyphs such as spaces produce no quad.
  if (letter.width <= 0 || letter.height <= 0) return;
  Texture2D* texture = atlas->getTexture(letter.textureID);
  if (!texture) return;
  // One batch per texture, so letters on different atlas pages end up in separate draw commands.
  auto it = std::find_if(batches.begin(), batches.end(), [&](const auto& b) { return b->texture == texture; });
  if (it == batches.end()) {
    batches.push_back(std::make_unique<PageBatch>());
    batches.back()->texture = texture;
    it = batches.end() - 1;
  }
  PageBatch& batch = **it;
  // A page holds at most 16384 quads, which is 65536 vertices and the limit of 16-bit indices;
  // later letters on that page are dropped, and the log fires only for the first one dropped.
  if (batch.verts.size() / 4 >= kMaxQuadsPerPage) {
    if (batch.verts.size() / 4 == kMaxQuadsPerPage) log("Label: more than %zu characters on one page", kMaxQuadsPerPage);
    return;
  }
  const float csf = Director::getInstance()->getContentScaleFactor();
  // Offsets and sizes in atlas pixels are scaled for bitmap fonts and then converted to points;
  // offsetY is taken as a distance down from top, so y1 is the quad's upper edge.
  const float x0 = left + letter.offsetX * scale / csf;
  const float y1 = top - letter.offsetY * scale / csf;
  const float x1 = x0 + letter.width * scale / csf;
  const float y0 = y1 - letter.height * scale / csf;
  const float w = float(texture->getPixelsWide());
  const float h = float(texture->getPixelsHigh());
  // Texture coordinates normalise the letter's pixel rectangle: U 64 and width 16 on a 256-wide
  // page give 0.25 to 0.3125.
  const float u0 = letter.U / w, u1 = (letter.U + letter.width) / w;
  const float v0 = letter.V / h, v1 = (letter.V + letter.height) / h;
  // Index of this quad's first vertex; it fits in 16 bits because of the page limit above.
  const auto base = static_cast<unsigned short>(batch.verts.size());
  // top-left, bottom-left, top-right, bottom-right, as a sprite's quad
  batch.verts.push_back({Vec3(x0, y1, 0), Color4B::WHITE, Tex2F(u0, v0)});
  batch.verts.push_back({Vec3(x0, y0, 0), Color4B::WHITE, Tex2F(u0, v1)});
  batch.verts.push_back({Vec3(x1, y1, 0), Color4B::WHITE, Tex2F(u1, v0)});
  batch.verts.push_back({Vec3(x1, y0, 0), Color4B::WHITE, Tex2F(u1, v1)});
  // Two triangles, (0, 1, 2) and (2, 1, 3), cover the quad.
  for (unsigned short i : {0, 1, 2, 3, 2, 1}) batch.indices.push_back(static_cast<unsigned short>(base + i));
}

// Vertex colours follow the node's displayed colour and opacity. Bitmap-font pages are premultiplied, so
// their colour is scaled by the opacity too.
void Label::updateColor() {
  Color4B color(_displayedColor, _displayedOpacity);
  // Effect vertices are white at the node's opacity, so their colour comes from the effect
  // uniform.
  Color4B effect(255, 255, 255, _displayedOpacity);
  if (_currentLabelType == LabelType::BMFONT) {
    const float opacity = _displayedOpacity / 255.0f;
    color.r = GLubyte(color.r * opacity);
    color.g = GLubyte(color.g * opacity);
    color.b = GLubyte(color.b * opacity);
    // Bitmap fonts draw effects with the main state, which has no effect uniform, so the shadow
    // colour is written premultiplied into the vertices: black at alpha 128 with full opacity
    // gives rgb 0 and alpha 128.
    const float alpha = _shadowColor.a / 255.0f * opacity;
    effect = Color4B(GLubyte(_shadowColor.r * alpha), GLubyte(_shadowColor.g * alpha),
                     GLubyte(_shadowColor.b * alpha), GLubyte(255 * alpha));
  }
  // Only colours are written, so a colour or opacity change needs no relayout.
  for (auto& batch : _batches)
    for (auto& vertex : batch->verts) vertex.colors = color;
  for (auto& batch : _effectBatches)
    for (auto& vertex : batch->verts) vertex.colors = effect;
}

// ---- drawing

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  // Invisible labels skip layout as well, leaving pending changes for a later visit.
  if (!_visible) return;
  // Layout must run before Node::visit reaches draw, which submits the batches as they stand.
  if (_contentDirty || _systemFontDirty) updateContent();
  Node::visit(renderer, parentTransform, parentFlags);
}

void Label::drawBatches(Renderer* renderer, std::vector<std::unique_ptr<PageBatch>>& batches, GLProgramState* state,
                        const Mat4& transform) {
  for (auto& batch : batches) {
    if (batch->verts.empty()) continue;
    // The command lives in the batch, so the address passed to addCommand stays valid for as long
    // as the batch exists.
    const TrianglesCommand::Triangles triangles{batch->verts.data(), batch->indices.data(), int(batch->verts.size()),
                                                int(batch->indices.size())};
    batch->command.init(_globalZOrder, batch->texture->getName(), state, _blendFunc, triangles, transform);
    renderer->addCommand(&batch->command);
  }
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
  // Nothing is drawn without a renderer or a program state, which is the case for labels created
  // without GL.
  if (!renderer || !_glProgramState) return;
  // Bitmap fonts draw effects with the main state because their effect colour is in the vertices;
  // TrueType effects need _effectState for the effect colour and are skipped while it is null.
  GLProgramState* effectState = _currentLabelType == LabelType::BMFONT ? _glProgramState : _effectState;
  if (effectState) drawBatches(renderer, _effectBatches, effectState, transform);
  drawBatches(renderer, _batches, _glProgramState, transform);
}

}  // namespace cocos2d
