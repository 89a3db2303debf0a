/*
 * Adds a switch that turns touch handling on or off for all of a list view's items, and a way to
 * read the item count.
 */
#include "ui/UIListView.h"

namespace cocos2d::ui {

void ListView::setItemsTouchEnabled(bool enabled) {
  for (Widget* item : _items) item->setTouchEnabled(enabled);
}

std::ptrdiff_t ListView::getItemCount() const { return _items.size(); }

}  // namespace cocos2d::ui
