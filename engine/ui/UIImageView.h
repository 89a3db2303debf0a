#pragma once

#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Scale9Sprite;

/** An image widget: by default as large as its image; given a size, the image is stretched to it, or,
    with scale 9 on, sliced by its cap insets. */
class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);
  bool init() override;

  /** An empty name keeps the current image; a missing file or frame leaves none. */
  void loadTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
  const std::string& getTextureFile() const { return _textureFile; }

  /** Switching on stops following the image's size (a custom size is used); switching off restores
      what was set before. */
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return _capInsets; }

  void ignoreContentAdaptWithSize(bool ignore) override;
  Size getVirtualRendererSize() const override { return _imageTextureSize; }
  Node* getVirtualRenderer() override;
  Scale9Sprite* getImageRenderer() const { return _imageRenderer; }

 protected:
  ImageView() = default;

  void onSizeChanged() override;
  void updateFlippedX() override;
  void updateFlippedY() override;

 private:
  Scale9Sprite* _imageRenderer = nullptr;  // protected child
  std::string _textureFile;
  TextureResType _imageTexType = TextureResType::LOCAL;
  Size _imageTextureSize;
  Rect _capInsets;
  bool _scale9Enabled = false;
  bool _prevIgnoreSize = true;
};

}  // namespace ui
}  // namespace cocos2d
