/*
 * Builds a ui::PageView that is read purely as a panel: the shared background step, then the
 * widget rules and size step, with absent options defaulted through the empty table.
 */
#include "editor-support/cocostudio/WidgetReader/PageViewReader/PageViewReader.h"

#include "editor-support/cocostudio/WidgetReader/LayoutReader/LayoutReader.h"
#include "ui/UIPageView.h"

namespace cocostudio {

cocos2d::Node* PageViewReader::createNodeWithFlatBuffers(const csb::PageViewOptions* optionsOrNull) {
  const csb::PageViewOptions& options = csbread::orEmpty(optionsOrNull);
  cocos2d::ui::PageView* view = cocos2d::ui::PageView::create();
  if (!view) return nullptr;
  // PageViewOptions begins with the panel's fields, which lets the LayoutReader templates read it
  // directly.
  LayoutReader::setBackGroundProps(view, options);
  LayoutReader::setWidgetAndSizeProps(view, options);
  return view;
}

}  // namespace cocostudio
