/*
 * Applies the properties common to all UI widgets from flat-buffer widget options to an existing
 * widget; the text and text-field readers call it after their own settings. A null options pointer
 * reads through orEmpty. When the position, scale, rotation or anchor table is missing, the value
 * falls back to 0, 1, 0 or the origin. Cascading colour and opacity are turned on, so the colour
 * and opacity set here also reach the children.
 */
#include "editor-support/cocostudio/WidgetReader/WidgetReader.h"

#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/NodeReader/NodeReader.h"
#include "ui/UIWidget.h"

namespace cocostudio {

void WidgetReader::setPropsWithFlatBuffers(cocos2d::ui::Widget* widget, const csb::WidgetOptions* optionsOrNull) {
  using namespace csbread;
  const csb::WidgetOptions& options = orEmpty(optionsOrNull);
  widget->setCascadeColorEnabled(true);
  widget->setCascadeOpacityEnabled(true);
  // The anchor is reset to the origin before the size is set and is set again from the file
  // further down.
  widget->setAnchorPoint(cocos2d::Vec2::ZERO);
  widget->ignoreContentAdaptWithSize(false);
  widget->setContentSize(size(options.size()));
  widget->setTag(options.tag());
  widget->setActionTag(options.actionTag());
  // Gets the raw pointer, which may be null, not the orEmpty table.
  NodeReader::setExtensionData(widget, optionsOrNull);
  widget->setTouchEnabled(options.touchEnabled());
  widget->setName(str(options.name()));
  const csb::Position* position = options.position();
  // A missing position table places the widget at (0, 0).
  widget->setPosition(position ? position->x() : 0.f, position ? position->y() : 0.f);
  const csb::Scale* scale = options.scale();
  // A missing scale table leaves both axes at 1.
  widget->setScaleX(scale ? scale->scaleX() : 1.f);
  widget->setScaleY(scale ? scale->scaleY() : 1.f);
  const csb::RotationSkew* rotation = options.rotationSkew();
  widget->setRotationSkewX(rotation ? rotation->rotationSkewX() : 0.f);
  widget->setRotationSkewY(rotation ? rotation->rotationSkewY() : 0.f);
  widget->setVisible(options.visible());
  widget->setLocalZOrder(options.zOrder());
  widget->setColor(color3(options.color()));
  widget->setOpacity(options.alpha());
  const csb::AnchorPoint* anchor = options.anchorPoint();
  // Without an anchor table the anchor stays at the bottom-left corner (0, 0).
  widget->setAnchorPoint(anchor ? cocos2d::Vec2(anchor->scaleX(), anchor->scaleY()) : cocos2d::Vec2::ZERO);
  widget->setFlippedX(options.flipX());
  widget->setFlippedY(options.flipY());
  widget->setCallbackType(str(options.callBackType()));
  widget->setCallbackName(str(options.callBackName()));
}

}  // namespace cocostudio
