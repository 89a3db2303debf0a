#pragma once

#include "base/CCConsole.h"
#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"
#include "ui/UILayout.h"

namespace cocostudio {

/** A panel (ui::Layout): clipping, background colours and image, colour and opacity, the widget rules,
    then its size (the scale-9 size with the cap insets when the background is sliced, else the file's).
    Scroll, list and page views start their options with the same fields and read them the same way. */
class LayoutReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::PanelOptions* options);

  /** Clipping, the background colours and image, the colour and opacity. */
  template <class Options> static void setBackGroundProps(cocos2d::ui::Layout* panel, const Options& options);
  /** The widget rules, then the size. */
  template <class Options> static void setWidgetAndSizeProps(cocos2d::ui::Layout* panel, const Options& options);
};

template <class Options> void LayoutReader::setBackGroundProps(cocos2d::ui::Layout* panel, const Options& options) {
  using namespace csbread;
  using cocos2d::ui::Layout;
  panel->setClippingEnabled(options.clipEnabled());
  panel->setBackGroundImageScale9Enabled(options.backGroundScale9Enabled());
  const csb::ColorVector* vector = options.colorVector();
  if (vector) panel->setBackGroundColorVector(cocos2d::Vec2(vector->vectorX(), vector->vectorY()));
  const int colorType = options.colorType();
  panel->setBackGroundColorType(colorType == 1   ? Layout::BackGroundColorType::SOLID
                                : colorType == 2 ? Layout::BackGroundColorType::GRADIENT
                                                 : Layout::BackGroundColorType::NONE);
  panel->setBackGroundColor(color3(options.bgStartColor()), color3(options.bgEndColor()));
  panel->setBackGroundColor(color3(options.bgColor()));
  panel->setBackGroundColorOpacity(options.bgColorOpacity());

  const csb::ResourceData& image = orEmpty(options.backGroundImageData());
  if (const std::string path = str(image.path()); !path.empty()) {
    switch (findImage(path, image.resourceType(), false)) {
      case ImageSource::FILE:
        panel->setBackGroundImage(path, cocos2d::ui::Widget::TextureResType::LOCAL);
        break;
      case ImageSource::FRAME:
        panel->setBackGroundImage(path, cocos2d::ui::Widget::TextureResType::PLIST);
        break;
      case ImageSource::NONE:
        cocos2d::log("LayoutReader: no background image %s", path.c_str());
        break;
    }
  }

  const csb::WidgetOptions& widget = orEmpty(options.widgetOptions());
  panel->setColor(color3(widget.color()));
  panel->setOpacity(widget.alpha());
}

template <class Options>
void LayoutReader::setWidgetAndSizeProps(cocos2d::ui::Layout* panel, const Options& options) {
  using namespace csbread;
  WidgetReader::setPropsWithFlatBuffers(panel, options.widgetOptions());
  if (options.backGroundScale9Enabled()) {
    panel->setBackGroundImageCapInsets(capInsets(options.capInsets()));
    panel->setContentSize(size(options.scale9Size()));
  } else if (!panel->isIgnoreContentAdaptWithSize()) {
    panel->setContentSize(size(orEmpty(options.widgetOptions()).size()));
  }
}

}  // namespace cocostudio
