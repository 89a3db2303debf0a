#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class Label;

namespace ui {

class Scale9Sprite;

/** A touchable button with normal, pressed and disabled images. Pressed shows the pressed image, or,
    without one, the normal image zoomed by the zoom scale; disabled shows the disabled image when there
    is one. Its natural size is the normal image's (the title's, when it has no image but a title). Touch
    is on from the start. */
class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                        const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);
  bool init() override;

  void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                    TextureResType texType = TextureResType::LOCAL);
  /** An empty or missing name leaves that state without an image. */
  void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return _capInsets; }

  // ---- title: a label centred on the button, made when first needed
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return _fontSize; }
  /** An existing ".fnt" file is a bitmap font, any other existing file a TrueType font, anything else
      the system font's name. */
  void setTitleFontName(const std::string& fontName);
  const std::string& getTitleFontName() const { return _fontName; }
  Label* getTitleRenderer() const { return _titleRenderer; }

  /** The extra scale of the normal image while pressed without a pressed image (default 0.1). */
  void setZoomScale(float scale) { _zoomScale = scale; }
  float getZoomScale() const { return _zoomScale; }

  void ignoreContentAdaptWithSize(bool ignore) override;
  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;

  Scale9Sprite* getRendererNormal() const { return _buttonNormalRenderer; }
  Scale9Sprite* getRendererClicked() const { return _buttonClickedRenderer; }
  Scale9Sprite* getRendererDisabled() const { return _buttonDisabledRenderer; }
  bool isNormalTextureLoaded() const { return _normalTextureLoaded; }
  bool isPressedTextureLoaded() const { return _pressedTextureLoaded; }
  bool isDisabledTextureLoaded() const { return _disabledTextureLoaded; }

 protected:
  Button() = default;

  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  void updateFlippedX() override;
  void updateFlippedY() override;

 private:
  enum class FontType { SYSTEM, TTF, BMFONT };

  void createTitleRenderer();
  void followTitle();

  Scale9Sprite* _buttonNormalRenderer = nullptr;    // protected children
  Scale9Sprite* _buttonClickedRenderer = nullptr;
  Scale9Sprite* _buttonDisabledRenderer = nullptr;
  Label* _titleRenderer = nullptr;                  // protected child, once made
  FontType _fontType = FontType::SYSTEM;
  std::string _fontName;
  float _fontSize = 10.0f;
  Size _normalTextureSize;
  Rect _capInsets;
  float _zoomScale = 0.1f;
  bool _scale9Enabled = false;
  bool _prevIgnoreSize = true;
  bool _normalTextureLoaded = false;
  bool _pressedTextureLoaded = false;
  bool _disabledTextureLoaded = false;
};

}  // namespace ui
}  // namespace cocos2d
