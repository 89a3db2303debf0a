/*
 * Builds a ui::Layout for a Panel node by running the shared background step and then the
 * widget-and-size step on its PanelOptions, with absent options read through the empty table.
 */
#include "editor-support/cocostudio/WidgetReader/LayoutReader/LayoutReader.h"

namespace cocostudio {

cocos2d::Node* LayoutReader::createNodeWithFlatBuffers(const csb::PanelOptions* optionsOrNull) {
  const csb::PanelOptions& options = csbread::orEmpty(optionsOrNull);
  cocos2d::ui::Layout* panel = cocos2d::ui::Layout::create();
  if (!panel) return nullptr;
  // The background step must come first, because setWidgetAndSizeProps sets the size last and
  // would otherwise be undone by later property writes.
  setBackGroundProps(panel, options);
  setWidgetAndSizeProps(panel, options);
  return panel;
}

}  // namespace cocostudio
