/*
 * Builds a ui::ImageView from its ImageViewOptions, reading absent fields through the empty table.
 * It loads the image found by findImage, then turns on scale 9, applies the widget rules and
 * finally sets the size.
 */
#include "editor-support/cocostudio/WidgetReader/ImageViewReader/ImageViewReader.h"

#include "base/CCConsole.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"
#include "ui/UIImageView.h"

namespace cocostudio {

cocos2d::Node* ImageViewReader::createNodeWithFlatBuffers(const csb::ImageViewOptions* optionsOrNull) {
  using namespace csbread;
  using cocos2d::ui::Widget;
  const csb::ImageViewOptions& options = orEmpty(optionsOrNull);
  cocos2d::ui::ImageView* imageView = cocos2d::ui::ImageView::create();
  if (!imageView) return nullptr;

  const csb::ResourceData& file = orEmpty(options.fileNameData());
  const std::string path = cocos2d::CSLoader::getInstance()->getPathWithBaseDirectory(str(file.path()));
  // The fallback is on, so a type-0 path that names no file is tried as a sprite frame. A missing
  // image is logged and leaves the view without a texture.
  switch (findImage(path, file.resourceType(), true)) {
    case ImageSource::FILE:
      imageView->loadTexture(path, Widget::TextureResType::LOCAL);
      break;
    case ImageSource::FRAME:
      imageView->loadTexture(path, Widget::TextureResType::PLIST);
      break;
    case ImageSource::NONE:
      cocos2d::log("ImageViewReader: no image %s", path.c_str());
      break;
  }
  imageView->setScale9Enabled(options.scale9Enabled());
  WidgetReader::setPropsWithFlatBuffers(imageView, options.widgetOptions());
  // Sizing comes after the widget rules, so these values override any size set there.
  if (options.scale9Enabled()) {
    imageView->ignoreContentAdaptWithSize(false);
    imageView->setCapInsets(capInsets(options.capInsets()));
    imageView->setContentSize(size(options.scale9Size()));
  } else {
    // Unlike the button and the panel, the file's size is applied here even when the view adapts
    // to its texture; an absent size gives zero.
    imageView->setContentSize(size(orEmpty(options.widgetOptions()).size()));
  }
  return imageView;
}

}  // namespace cocostudio
