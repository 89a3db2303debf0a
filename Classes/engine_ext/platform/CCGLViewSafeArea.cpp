// The game's additions to the engine's GL view: the tall-screen flag and the safe area.
#include "platform/CCGLView.h"

namespace cocos2d {

namespace {

// 1125 / 2436 (also 375 / 812) rounded to float: the aspect of the tall notched phone screens.
constexpr float kTallScreenAspect = 1125.0f / 2436.0f;

}  // namespace

void GLView::updateIPhoneXFlag() {
  _isIPhoneX = _screenSize.width / _screenSize.height == kTallScreenAspect;
}

void GLView::updateSafeArea() {
  // Without insets (the desktop's default) there is no safe area: the rectangle stays zero, and every
  // point counts as inside.
  const SafeAreaInsets& in = _safeAreaInsets;
  if (in.top == 0.0 && in.left == 0.0 && in.bottom == 0.0 && in.right == 0.0) {
    _safeAreaRect = Rect::ZERO;
    return;
  }
  // The insets are in points: scaled by the content scale and taken straight off the design size. The origin
  // is the lower-left corner, so the bottom inset moves it.
  const double scale = getContentScaleFactor();
  const double width = _designResolutionSize.width;
  const double height = _designResolutionSize.height;
  _safeAreaRect.setRect(static_cast<float>(in.left * scale), static_cast<float>(in.bottom * scale),
                        static_cast<float>(width - (in.left + in.right) * scale),
                        static_cast<float>(height - (in.top + in.bottom) * scale));
}

Rect GLView::getSafeAreaRect() const {
  return _safeAreaRect;
}

bool GLView::isInSafeArea(const Vec2& point) const {
  const Rect safeArea = getSafeAreaRect();
  return safeArea.equals(Rect::ZERO) || safeArea.containsPoint(point);
}

}  // namespace cocos2d
