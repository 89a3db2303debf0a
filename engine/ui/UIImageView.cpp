/*
 * Wraps one Scale9Sprite, added as a protected child at z -1, as the whole visual of an image
 * widget. Loading a texture records the file and the image's original size, then sizes the widget
 * to that size or to the custom one, depending on _ignoreSize. Turning scale 9 on forces custom
 * sizing, and _prevIgnoreSize keeps the earlier choice so that turning it off can restore it.
 * onSizeChanged keeps the renderer stretched to the content size and centred.
 */
#include "ui/UIImageView.h"

#include <new>

#include "ui/UIScale9Sprite.h"
#include "ui/UIWidgetTexture.h"

namespace cocos2d::ui {
namespace {
constexpr int kImageRendererZ = -1;
}

ImageView* ImageView::create() {
  auto* widget = new (std::nothrow) ImageView();
  if (widget && widget->init()) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType texType) {
  ImageView* widget = create();
  if (widget) widget->loadTexture(imageFileName, texType);
  return widget;
}

bool ImageView::init() {
  // The renderer is made before Widget::init runs; onSizeChanged still returns early while it is
  // null.
  _imageRenderer = Scale9Sprite::create();
  _imageRenderer->setRenderingType(Scale9Sprite::RenderingType::SIMPLE);
  addProtectedChild(_imageRenderer, kImageRendererZ, -1);
  return Widget::init();
}

void ImageView::loadTexture(const std::string& fileName, TextureResType texType) {
  if (fileName.empty()) return;
  _textureFile = fileName;
  _imageTexType = texType;
  loadScale9Texture(_imageRenderer, fileName, texType);
  _imageTextureSize = _imageRenderer->getOriginalSize();
  // Following the image, the widget takes the texture's size; otherwise it keeps the custom size
  // and the image is stretched to it.
  setContentSize(_ignoreSize ? _imageTextureSize : _customSize);
}

void ImageView::setScale9Enabled(bool enabled) {
  if (_scale9Enabled == enabled) return;
  _scale9Enabled = enabled;
  _imageRenderer->setScale9Enabled(enabled);
  if (_scale9Enabled) {
    // ignoreContentAdaptWithSize(false) overwrites _prevIgnoreSize with false, so the earlier
    // value is saved first and put back after the call.
    const bool ignoreBefore = _ignoreSize;
    ignoreContentAdaptWithSize(false);
    _prevIgnoreSize = ignoreBefore;
  } else {
    ignoreContentAdaptWithSize(_prevIgnoreSize);
  }
  // Cap insets reach the renderer only while slicing is on, so they are pushed again after every
  // switch.
  setCapInsets(_capInsets);
}

void ImageView::setCapInsets(const Rect& capInsets) {
  _capInsets = capInsets;
  if (_scale9Enabled) _imageRenderer->setCapInsets(capInsets);
}

// A sliced image cannot follow its own size.
void ImageView::ignoreContentAdaptWithSize(bool ignore) {
  // While sliced, a request to follow the image's size is dropped and _prevIgnoreSize stays as it
  // was.
  if (!_scale9Enabled || !ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
  }
}

Node* ImageView::getVirtualRenderer() { return _imageRenderer; }

void ImageView::onSizeChanged() {
  if (!_imageRenderer) return;
  _imageRenderer->setPreferredSize(_contentSize);
  _imageRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void ImageView::updateFlippedX() { _imageRenderer->setFlippedX(_flippedX); }
void ImageView::updateFlippedY() { _imageRenderer->setFlippedY(_flippedY); }

}  // namespace cocos2d::ui
