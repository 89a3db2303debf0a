#pragma once

#include <memory>
#include <string>
#include <vector>

#include "2d/CCNode.h"
#include "base/ccTypes.h"
#include "renderer/CCTrianglesCommand.h"

namespace cocos2d {

class FontAtlas;
struct FontLetterDefinition;
class GLProgramState;
class Texture2D;

enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

// A TrueType font at a size (in points; rendered at size x the content scale factor).
struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12.0f;
  GlyphCollection glyphs = GlyphCollection::DYNAMIC;
  const char* customGlyphs = nullptr;
  bool distanceFieldEnabled = false;
  int outlineSize = 0;

  TTFConfig(const std::string& filePath = "", float size = 12.0f, GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
            const char* customGlyphCollection = nullptr, bool useDistanceField = false, int outline = 0)
      : fontFilePath(filePath),
        fontSize(size),
        glyphs(glyphCollection),
        customGlyphs(customGlyphCollection),
        distanceFieldEnabled(useDistanceField && outline <= 0),
        outlineSize(outline) {}
};

// A line or block of text drawn from a font atlas: a TrueType font (FreeType), a bitmap font (.fnt) or
// the system font. Anchor (0.5, 0.5). The layout (lines, alignment, content size) is computed lazily,
// when the content size is asked for or the label is drawn.
class Label : public Node {
 public:
  enum class LabelType { TTF, BMFONT, STRING_TEXTURE };

  static Label* create();
  // The system font: `font` names a font file, or else the platform's default face is used.
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  // Null when the font file does not exist or cannot be read.
  static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                              const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                              TextHAlignment hAlignment = TextHAlignment::CENTER, int maxLineWidth = 0);
  // Null when the .fnt file or one of its pages is missing or malformed.
  static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text,
                                 const TextHAlignment& hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                 const Vec2& imageOffset = Vec2::ZERO);

  // ---- font
  virtual bool setTTFConfig(const TTFConfig& ttfConfig);
  virtual const TTFConfig& getTTFConfig() const { return _fontConfig; }
  // `fontSize` > 0 scales the font from the size it was drawn at.
  virtual bool setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset = Vec2::ZERO,
                                 float fontSize = 0);
  const std::string& getBMFontFilePath() const { return _bmFontPath; }
  virtual void setSystemFontName(const std::string& font);
  virtual const std::string& getSystemFontName() const { return _systemFont; }
  virtual void setSystemFontSize(float fontSize);
  virtual float getSystemFontSize() const { return _systemFontSize; }
  LabelType getLabelType() const { return _currentLabelType; }
  FontAtlas* getFontAtlas() const { return _fontAtlas; }

  // ---- text
  // Text that is not valid UTF-8 is kept as the string but not displayed (the previous text stays).
  virtual void setString(const std::string& text);
  virtual const std::string& getString() const { return _utf8Text; }
  int getStringNumLines();
  int getStringLength();

  // ---- appearance
  // Multiplies the glyphs of TrueType and system-font labels (white by default).
  virtual void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return _textColor; }
  // A copy of the glyphs drawn behind them, moved by `offset` points, in the shadow colour.
  virtual void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2),
                            int blurRadius = 0);
  // A border of `outlineSize` pixels around TrueType glyphs, drawn behind them.
  virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
  virtual void disableEffect();
  bool isShadowEnabled() const { return _shadowEnabled; }
  const Size& getShadowOffset() const { return _shadowOffset; }
  const Color4B& getShadowColor() const { return _shadowColor; }
  int getOutlineSize() const { return _outlineSize; }
  const Color4B& getEffectColor() const { return _effectColor; }

  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  void setBlendFunc(const BlendFunc& blendFunc);

  // ---- layout
  void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
  void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
  void setHorizontalAlignment(TextHAlignment hAlignment);
  void setVerticalAlignment(TextVAlignment vAlignment);
  TextHAlignment getTextAlignment() const { return _hAlignment; }
  TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
  TextVAlignment getVerticalAlignment() const { return _vAlignment; }

  // Breaks lines at any character instead of between words.
  void setLineBreakWithoutSpace(bool breakWithoutSpace);
  // Wraps lines longer than `maxLineWidth` points (0: no wrapping); the dimensions' width wins when set.
  void setMaxLineWidth(float maxLineWidth);
  float getMaxLineWidth() const { return _maxLineWidth; }
  // A fixed area for the text (0: follow the text); a width > 0 also wraps lines.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return _labelDimensions; }
  void setWidth(float width) { setDimensions(width, _labelDimensions.height); }
  float getWidth() const { return _labelDimensions.width; }
  void setHeight(float height) { setDimensions(_labelDimensions.width, height); }
  float getHeight() const { return _labelDimensions.height; }

  // Distance between baselines in points; not available for the system font.
  void setLineHeight(float height);
  float getLineHeight() const;
  // Extra space between lines, in points.
  void setLineSpacing(float height);
  float getLineSpacing() const { return _lineSpacing; }
  // Extra space between characters, in points.
  void setAdditionalKerning(float space);
  float getAdditionalKerning() const { return _additionalKerning; }

  // ---- node
  const Size& getContentSize() const override;
  Rect getBoundingBox() const override;
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 protected:
  Label(TextHAlignment hAlignment = TextHAlignment::LEFT, TextVAlignment vAlignment = TextVAlignment::TOP);
  ~Label() override;

  void updateColor() override;

 private:
  // The quads of one texture page and the command that draws them.
  struct PageBatch {
    Texture2D* texture = nullptr;
    std::vector<V3F_C4B_T2F> verts;
    std::vector<unsigned short> indices;
    TrianglesCommand command;
  };

  void setFontAtlas(FontAtlas* atlas, LabelType type);
  void updateSystemFont();
  void updateOutlineAtlas();
  void updateContent();
  void layoutLetters();
  void addQuad(std::vector<std::unique_ptr<PageBatch>>& batches, FontAtlas* atlas,
               const FontLetterDefinition& letter, float left, float top, float scale);
  void drawBatches(Renderer* renderer, std::vector<std::unique_ptr<PageBatch>>& batches, GLProgramState* state,
                   const Mat4& transform);
  std::string fontPathForPixels() const;
  float fontPixelSize() const;
  void updateUniforms();

  LabelType _currentLabelType = LabelType::STRING_TEXTURE;
  FontAtlas* _fontAtlas = nullptr;         // retained
  FontAtlas* _outlineAtlas = nullptr;      // retained; the glyphs grown by the outline
  TTFConfig _fontConfig;
  std::string _bmFontPath;
  float _bmFontSize = 0.0f;
  float _bmFontScale = 1.0f;
  int _bmOriginalSize = 0;
  std::string _systemFont = "Helvetica";
  float _systemFontSize = 12.0f;

  std::string _utf8Text;
  std::u32string _utf32Text;

  TextHAlignment _hAlignment;
  TextVAlignment _vAlignment;
  Size _labelDimensions;
  float _maxLineWidth = 0.0f;
  bool _lineBreakWithoutSpaces = false;
  float _lineHeight = 0.0f;  // points; 0 means the font's own
  float _lineSpacing = 0.0f;
  float _additionalKerning = 0.0f;
  int _numberOfLines = 0;

  Color4B _textColor = Color4B::WHITE;
  bool _shadowEnabled = false;
  Color4B _shadowColor = Color4B::BLACK;
  Size _shadowOffset;
  int _outlineSize = 0;
  Color4B _effectColor = Color4B::BLACK;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

  bool _contentDirty = false;
  bool _systemFontDirty = false;
  std::vector<std::unique_ptr<PageBatch>> _batches;
  std::vector<std::unique_ptr<PageBatch>> _effectBatches;  // the shadow or outline, drawn first
  GLProgramState* _textState = nullptr;    // retained; carries the text colour
  GLProgramState* _effectState = nullptr;  // retained; carries the effect colour
};

}  // namespace cocos2d
