#include "editor-support/cocostudio/WidgetReader/LayoutReader/LayoutReader.h"

#include "base/CCConsole.h"
#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"
#include "ui/UILayout.h"

namespace cocostudio {

cocos2d::Node* LayoutReader::createNodeWithFlatBuffers(const csb::PanelOptions* optionsOrNull) {
  using namespace csbread;
  using cocos2d::ui::Layout;
  const csb::PanelOptions& options = orEmpty(optionsOrNull);
  Layout* panel = Layout::create();
  if (!panel) return nullptr;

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
  WidgetReader::setPropsWithFlatBuffers(panel, options.widgetOptions());
  if (options.backGroundScale9Enabled()) {
    panel->setBackGroundImageCapInsets(capInsets(options.capInsets()));
    panel->setContentSize(size(options.scale9Size()));
  } else if (!panel->isIgnoreContentAdaptWithSize()) {
    panel->setContentSize(size(widget.size()));
  }
  return panel;
}

}  // namespace cocostudio
