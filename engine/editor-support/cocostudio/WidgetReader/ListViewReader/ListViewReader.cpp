/*
 * Builds a ui::ListView. It applies the panel background and then the list's own inner size,
 * bounce, direction, gravity and item margin. The widget rules and the size come last through
 * LayoutReader.
 */
#include "editor-support/cocostudio/WidgetReader/ListViewReader/ListViewReader.h"

#include "editor-support/cocostudio/WidgetReader/LayoutReader/LayoutReader.h"
#include "ui/UIListView.h"

namespace cocostudio {

cocos2d::Node* ListViewReader::createNodeWithFlatBuffers(const csb::ListViewOptions* optionsOrNull) {
  using namespace csbread;
  using cocos2d::ui::ListView;
  const csb::ListViewOptions& options = orEmpty(optionsOrNull);
  ListView* list = ListView::create();
  if (!list) return nullptr;
  LayoutReader::setBackGroundProps(list, options);
  list->setInnerContainerSize(size(options.innerSize()));
  list->setBounceEnabled(options.bounceEnabled());
  const std::string directionType = str(options.directionType());
  // An empty directionType means horizontal. Any string other than "" or "Vertical" leaves both
  // the direction and the gravity at the list's defaults.
  if (directionType.empty()) {
    list->setDirection(ListView::Direction::HORIZONTAL);
    const std::string verticalType = str(options.verticalType());
    // In a horizontal list the gravity places items vertically. An unrecognised verticalType
    // string sets no gravity at all, rather than falling back to top.
    if (verticalType.empty())
      list->setGravity(ListView::Gravity::TOP);
    else if (verticalType == "Align_Bottom")
      list->setGravity(ListView::Gravity::BOTTOM);
    else if (verticalType == "Align_VerticalCenter")
      list->setGravity(ListView::Gravity::CENTER_VERTICAL);
  } else if (directionType == "Vertical") {
    // For example, "Vertical" with horizontalType "Align_Right" gives Direction::VERTICAL and
    // Gravity::RIGHT; an empty horizontalType gives LEFT.
    list->setDirection(ListView::Direction::VERTICAL);
    const std::string horizontalType = str(options.horizontalType());
    if (horizontalType.empty())
      list->setGravity(ListView::Gravity::LEFT);
    else if (horizontalType == "Align_Right")
      list->setGravity(ListView::Gravity::RIGHT);
    else if (horizontalType == "Align_HorizontalCenter")
      list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
  }
  list->setItemsMargin(float(options.itemMargin()));
  // Runs last so the widget's size and the scale-9 size are applied after the inner container and
  // margins are set.
  LayoutReader::setWidgetAndSizeProps(list, options);
  return list;
}

}  // namespace cocostudio
