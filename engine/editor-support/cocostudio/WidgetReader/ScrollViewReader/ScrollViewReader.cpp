/*
 * Builds a ui::ScrollView. It applies the panel background, then the inner size, direction, bounce
 * and scroll-bar settings, and finishes with the widget rules and size.
 */
#include "editor-support/cocostudio/WidgetReader/ScrollViewReader/ScrollViewReader.h"

#include "editor-support/cocostudio/WidgetReader/LayoutReader/LayoutReader.h"
#include "ui/UIScrollView.h"

namespace cocostudio {

cocos2d::Node* ScrollViewReader::createNodeWithFlatBuffers(const csb::ScrollViewOptions* optionsOrNull) {
  using namespace csbread;
  using cocos2d::ui::ScrollView;
  const csb::ScrollViewOptions& options = orEmpty(optionsOrNull);
  ScrollView* view = ScrollView::create();
  if (!view) return nullptr;
  LayoutReader::setBackGroundProps(view, options);
  view->setInnerContainerSize(size(options.innerSize()));
  const int direction = options.direction();
  // Direction values from 0 to 3 are cast straight to the enum; any other value, such as 5 or -1,
  // becomes NONE, so an out-of-range value never reaches the cast.
  view->setDirection(direction >= 0 && direction <= 3 ? static_cast<ScrollView::Direction>(direction)
                                                      : ScrollView::Direction::NONE);
  view->setBounceEnabled(options.bounceEnabled());
  view->setScrollBarEnabled(options.scrollbarEnabeld());
  // The auto-hide flag and its time are written only while the bars are enabled; otherwise the
  // view keeps its defaults.
  if (options.scrollbarEnabeld()) {
    view->setScrollBarAutoHideEnabled(options.scrollbarAutoHide());
    view->setScrollBarAutoHideTime(options.scrollbarAutoHideTime());
  }
  LayoutReader::setWidgetAndSizeProps(view, options);
  return view;
}

}  // namespace cocostudio
