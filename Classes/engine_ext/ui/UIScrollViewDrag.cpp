#include "ui/UIScrollView.h"

namespace cocos2d::ui {

// The same distance at which a scroll view takes a touch away from a widget inside it.
bool ScrollView::isDragDistance(const Vec2& distance) { return convertDistanceFromPointToInch(distance) > 7.0f / 160; }

}  // namespace cocos2d::ui
