#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class Label;

namespace ui {

/** A text widget drawn by a label: a TrueType font when the font name is an existing file, else the
    system font. By default as large as its text; given a size (content adaptation off), the text is laid
    out in that area and the label stretched to it. */
class Text : public Widget {
 public:
  enum class Type { SYSTEM, TTF };

  static Text* create();
  static Text* create(const std::string& textContent, const std::string& fontName, float fontSize);
  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const;
  void setFontSize(float size);
  float getFontSize() const { return _fontSize; }
  /** A font file that exists selects TrueType; any other name is the system font's. */
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return _fontName; }
  Type getType() const { return _type; }
  /** The area the text is laid out in; zero lays it out freely. */
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const;
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const;
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getTextVerticalAlignment() const;
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const;
  void enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius);
  void enableOutline(const Color4B& outlineColor, int outlineSize);
  /** While touched, the text is drawn half its size larger. */
  void setTouchScaleChangeEnabled(bool enabled) { _touchScaleChangeEnabled = enabled; }
  bool isTouchScaleChangeEnabled() const { return _touchScaleChangeEnabled; }

  /** Following the text lays it out freely again, at its natural size. */
  void ignoreContentAdaptWithSize(bool ignore) override;
  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;
  Label* getLabelRenderer() const { return _labelRenderer; }

 protected:
  Text() = default;

  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;

 private:
  void followText();

  Label* _labelRenderer = nullptr;  // protected child
  Type _type = Type::SYSTEM;
  std::string _fontName = "Thonburi";
  float _fontSize = 10.0f;
  bool _touchScaleChangeEnabled = false;
  float _normalScaleValueX = 1.0f;
  float _normalScaleValueY = 1.0f;
};

}  // namespace ui
}  // namespace cocos2d
