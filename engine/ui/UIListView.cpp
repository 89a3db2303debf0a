/*
 * Keeps _items, the item widgets among the inner container's children, in list order. Layout is
 * lazy: every change to items, direction, gravity, margin or size only calls requestDoLayout.
 * doLayout, run on each visible visit, on refreshView and before any item destination is computed,
 * acts only while _innerContainerDoLayoutDirty is set. It renumbers z orders, sizes the container
 * to the stacked length and places the items. Jumps and scrolls turn an item's anchor point and a
 * point in the view into an inner container position. Magnetic types snap the item nearest an
 * anchor of the view there after a release or a fling, and may widen the scroll bounds while doing
 * so.
 */
#include "ui/UIListView.h"

#include <algorithm>
#include <new>

namespace cocos2d::ui {
namespace {

// Where a magnetic type lines items up, as a ratio of the item and of the view alike.
Vec2 anchorPointByMagneticType(ListView::MagneticType type) {
  // The same ratio picks both the point on the item and the point in the view. CENTER puts an
  // item's centre at the view's centre; BOTH_END is resolved to one end only inside
  // startAttenuatingAutoScroll.
  switch (type) {
    case ListView::MagneticType::NONE: return Vec2::ZERO;
    case ListView::MagneticType::CENTER: return Vec2(0.5f, 0.5f);
    case ListView::MagneticType::BOTH_END: return Vec2(0, 1);
    case ListView::MagneticType::LEFT: return Vec2(0, 0.5f);
    case ListView::MagneticType::RIGHT: return Vec2(1, 0.5f);
    case ListView::MagneticType::TOP: return Vec2(0.5f, 1);
    case ListView::MagneticType::BOTTOM: return Vec2(0.5f, 0);
  }
  return Vec2::ZERO;
}

}  // namespace

ListView* ListView::create() {
  auto* view = new (std::nothrow) ListView();
  if (view && view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::VERTICAL);
  return true;
}

void ListView::setDirection(Direction direction) {
  // Any other direction keeps the previous stacking axis.
  if (direction == Direction::VERTICAL) _stackVertically = true;
  if (direction == Direction::HORIZONTAL) _stackVertically = false;
  ScrollView::setDirection(direction);
  requestDoLayout();
}

// ---- items

void ListView::pushBackCustomItem(Widget* item) { addChild(item); }

void ListView::insertCustomItem(Widget* item, std::ptrdiff_t index) {
  if (!item) return;
  // This goes past ListView::addChild, which would append the item, so that it can be inserted at
  // the index instead.
  ScrollView::addChild(item);
  // Only a widget that ended up in the inner container becomes an item.
  if (item->getParent() != _innerContainer) return;
  // Out-of-range indices are clamped: -3 inserts first, and anything past the end appends.
  _items.insert(std::clamp<std::ptrdiff_t>(index, 0, _items.size()), item);
  requestDoLayout();
}

// On an empty list the index is -1, for which getItem gives null and nothing is removed.
void ListView::removeLastItem() { removeItem(_items.size() - 1); }

void ListView::removeItem(std::ptrdiff_t index) {
  // Removal goes through removeChild, which also drops the widget from _items.
  if (Widget* item = getItem(index)) removeChild(item, true);
}

void ListView::removeAllItems() { removeAllChildren(); }

Widget* ListView::getItem(std::ptrdiff_t index) const {
  return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

std::ptrdiff_t ListView::getIndex(Widget* item) const { return item ? _items.getIndex(item) : -1; }

void ListView::addChild(Node* child) {
  // The one- and two-argument forms both end in the name form, so each is recorded as an item the
  // same way.
  if (child) ListView::addChild(child, child->getLocalZOrder(), child->getName());
}

void ListView::addChild(Node* child, int localZOrder) {
  if (child) ListView::addChild(child, localZOrder, child->getName());
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
  ScrollView::addChild(child, localZOrder, tag);
  auto* widget = dynamic_cast<Widget*>(child);
  // The index check keeps a widget from being listed twice when it is added again.
  if (widget && widget->getParent() == _innerContainer && _items.getIndex(widget) < 0) {
    _items.pushBack(widget);
    requestDoLayout();
  }
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
  ScrollView::addChild(child, localZOrder, name);
  auto* widget = dynamic_cast<Widget*>(child);
  if (widget && widget->getParent() == _innerContainer && _items.getIndex(widget) < 0) {
    _items.pushBack(widget);
    requestDoLayout();
  }
}

void ListView::removeChild(Node* child, bool cleanup) {
  // Any non-item child is passed straight to the base class without a layout request.
  if (auto* widget = dynamic_cast<Widget*>(child); widget && _items.getIndex(widget) >= 0) {
    _items.eraseObject(widget);
    requestDoLayout();
  }
  ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
  ScrollView::removeAllChildrenWithCleanup(cleanup);
  // Every item is cleared at once, since every child has just been removed.
  _items.clear();
  requestDoLayout();
}

// ---- settings

void ListView::setGravity(Gravity gravity) {
  if (_gravity == gravity) return;
  _gravity = gravity;
  requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
  if (_itemsMargin == margin) return;
  _itemsMargin = margin;
  requestDoLayout();
}

void ListView::setMagneticType(MagneticType type) {
  _magneticType = type;
  // A new type snaps at once, before any touch.
  startMagneticScroll();
}

// ---- layout

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  requestDoLayout();
}

void ListView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  // Layout is done just before drawing, so the many changes made in one frame lead to a single
  // pass.
  if (_visible) doLayout();
  ScrollView::visit(renderer, parentTransform, parentFlags);
}

void ListView::refreshView() {
  // Marks the layout dirty so that the doLayout below runs now even without a pending change.
  requestDoLayout();
  doLayout();
}

void ListView::doLayout() {
  if (!_innerContainerDoLayoutDirty) return;
  // Z order follows the list order, keeping the children's order matched to _items.
  for (std::ptrdiff_t i = 0; i < _items.size(); ++i) _items.at(i)->setLocalZOrder(int(i));
  updateInnerContainerSize();
  layoutItems();
  _innerContainerDoLayoutDirty = false;
}

void ListView::updateInnerContainerSize() {
  if (_direction != Direction::VERTICAL && _direction != Direction::HORIZONTAL) return;
  // Length is the sum of the item sizes plus the margins between them: three items 40 tall with
  // margin 5 give 120 + 10 = 130. The other axis takes the view's size.
  float length = _items.empty() ? 0 : float(_items.size() - 1) * _itemsMargin;
  for (const Widget* item : _items)
    length += _direction == Direction::VERTICAL ? item->getContentSize().height : item->getContentSize().width;
  setInnerContainerSize(_direction == Direction::VERTICAL ? Size(_contentSize.width, length)
                                                          : Size(length, _contentSize.height));
}

// Items stack from the container's top (left) edge; the gravity places them across.
void ListView::layoutItems() {
  const Size layoutSize = _innerContainer->getContentSize();
  float topBoundary = layoutSize.height;
  float leftBoundary = 0;
  for (std::ptrdiff_t i = 0; i < _items.size(); ++i) {
    Widget* item = _items.at(i);
    const Vec2 ap = item->getAnchorPoint();
    const Size cs = item->getContentSize();
    const float margin = i == 0 ? 0 : _itemsMargin;
    Vec2 position;
    if (_stackVertically) {
      position.x = ap.x * cs.width;
      // By default the item's left edge is at 0; RIGHT puts its right edge at the container's
      // width.
      if (_gravity == Gravity::RIGHT) position.x = layoutSize.width - (1.0f - ap.x) * cs.width;
      if (_gravity == Gravity::CENTER_HORIZONTAL) position.x = layoutSize.width / 2.0f - cs.width * (0.5f - ap.x);
      // Vertical example: container height 130, first item 40 tall with anchor 0.5 gives y = 110
      // and bottom 90; a second such item gives 90 - 20 - 5 = 65.
      position.y = topBoundary - (1.0f - ap.y) * cs.height - margin;
      item->setPosition(position);
      topBoundary = item->getBottomBoundary();
    } else {
      position.x = leftBoundary + ap.x * cs.width + margin;
      // Horizontal items are aligned to the top unless the gravity is BOTTOM or CENTER_VERTICAL.
      position.y = layoutSize.height - (1.0f - ap.y) * cs.height;
      if (_gravity == Gravity::BOTTOM) position.y = ap.y * cs.height;
      if (_gravity == Gravity::CENTER_VERTICAL) position.y = layoutSize.height / 2.0f - cs.height * (0.5f - ap.y);
      item->setPosition(position);
      leftBoundary = item->getRightBoundary();
    }
  }
}

// ---- items in view

Vec2 ListView::calculateItemPositionWithAnchor(const Widget* item, const Vec2& itemAnchorPoint) {
  // The result is in the item's parent's space, the inner container, like the target positions it
  // is compared with.
  const Size size = item->getContentSize();
  return Vec2(item->getLeftBoundary() + size.width * itemAnchorPoint.x,
              item->getBottomBoundary() + size.height * itemAnchorPoint.y);
}

// Narrows the range by halves toward the nearer end: items lie in order along the list.
Widget* ListView::getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const {
  if (_items.empty()) return nullptr;
  const auto distance = [&](std::ptrdiff_t index) {
    return (targetPosition - calculateItemPositionWithAnchor(_items.at(index), itemAnchorPoint)).getLength();
  };
  // Each pass keeps the half whose end is nearer. Example with five items: 0..4, then 0..2 when
  // item 0 is nearer, then 0..1; ties go to the first. A single item is returned at once.
  std::ptrdiff_t first = 0, last = _items.size() - 1;
  float distanceFromFirst = distance(first), distanceFromLast = distance(last);
  while (last - first > 1) {
    const std::ptrdiff_t middle = (first + last) / 2;
    const float distanceFromMiddle = distance(middle);
    if (distanceFromFirst <= distanceFromLast) {
      last = middle;
      distanceFromLast = distanceFromMiddle;
    } else {
      first = middle;
      distanceFromFirst = distanceFromMiddle;
    }
  }
  return _items.at(distanceFromFirst <= distanceFromLast ? first : last);
}

Widget* ListView::getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView,
                                                        const Vec2& itemAnchorPoint) const {
  // Negating the container's position maps a view point into container space: container at (0,
  // -200), view 100×100 and ratio (0.5, 0.5) give (50, 250).
  const Vec2 target = -getInnerContainerPosition() +
                      Vec2(_contentSize.width * positionRatioInView.x, _contentSize.height * positionRatioInView.y);
  return getClosestItemToPosition(target, itemAnchorPoint);
}

Widget* ListView::getCenterItemInCurrentView() const {
  return getClosestItemToPositionInCurrentView(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

Vec2 ListView::calculateItemDestination(const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint) {
  doLayout();
  const Vec2 itemPosition = calculateItemPositionWithAnchor(item, itemAnchorPoint);
  const Vec2 positionInView(_contentSize.width * positionRatioInView.x, _contentSize.height * positionRatioInView.y);
  // The returned container position puts the item's point at the view point: item point (50, 250)
  // and view point (50, 50) give (0, -200).
  return -(itemPosition - positionInView);
}

void ListView::jumpToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  Widget* item = getItem(itemIndex);
  if (!item) return;
  Vec2 destination = calculateItemDestination(positionRatioInView, item, itemAnchorPoint);
  // Without bounce, the correction is measured from the current container position, so the
  // destination is pulled back inside the scroll bounds.
  if (!_bounceEnabled) destination += getHowMuchOutOfBoundary(destination - getInnerContainerPosition());
  jumpToDestination(destination);
}

void ListView::scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  scrollToItem(itemIndex, positionRatioInView, itemAnchorPoint, _scrollTime);
}

void ListView::scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float timeInSec) {
  Widget* item = getItem(itemIndex);
  if (!item) return;
  startAutoScrollToDestination(calculateItemDestination(positionRatioInView, item, itemAnchorPoint), timeInSec,
                               true);
}

// ---- magnetic

void ListView::handleReleaseLogic(Touch* touch) {
  ScrollView::handleReleaseLogic(touch);
  // Snapping runs only when the release itself started no auto scroll.
  if (!_autoScrolling) startMagneticScroll();
}

void ListView::startMagneticScroll() {
  if (_items.empty() || _magneticType == MagneticType::NONE) return;
  const Vec2 anchor = anchorPointByMagneticType(_magneticType);
  const Vec2 magneticPosition =
      -getInnerContainerPosition() + Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
  // The item nearest the view's magnetic point is scrolled so that its point at the same ratio
  // lands there.
  scrollToItem(getIndex(getClosestItemToPosition(magneticPosition, anchor)), anchor, anchor);
}

void ListView::startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) {
  Vec2 adjustedDeltaMove = deltaMove;
  if (!_items.empty() && _magneticType != MagneticType::NONE) {
    // Only the component along the scroll axis is kept before the landing spot is predicted.
    adjustedDeltaMove = flattenVectorByDirection(adjustedDeltaMove);
    // A destination out of bounds is left to the bounce back.
    if (getHowMuchOutOfBoundary(adjustedDeltaMove) == Vec2::ZERO) {
      MagneticType type = _magneticType;
      if (type == MagneticType::BOTH_END) {
        if (_direction == Direction::HORIZONTAL)
          type = adjustedDeltaMove.x > 0 ? MagneticType::LEFT : MagneticType::RIGHT;
        else if (_direction == Direction::VERTICAL)
          type = adjustedDeltaMove.y > 0 ? MagneticType::BOTTOM : MagneticType::TOP;
      }
      const Vec2 anchor = anchorPointByMagneticType(type);
      const Vec2 magneticPosition =
          -getInnerContainerPosition() + Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
      // The item nearest where the magnetic point will be after the move is picked, and the move
      // is replaced by the offset that brings that item's point onto it.
      const Widget* target = getClosestItemToPosition(magneticPosition - adjustedDeltaMove, anchor);
      adjustedDeltaMove = magneticPosition - calculateItemPositionWithAnchor(target, anchor);
    }
  }
  ScrollView::startAttenuatingAutoScroll(adjustedDeltaMove, initialVelocity);
}

// With magnetism along the list's axis, the bounds widen so that the first and last items can reach the
// magnetic place.
Vec2 ListView::getHowMuchOutOfBoundary(const Vec2& addition) const {
  const bool horizontalTypes = _magneticType == MagneticType::LEFT || _magneticType == MagneticType::RIGHT ||
                               _magneticType == MagneticType::CENTER;
  const bool verticalTypes = _magneticType == MagneticType::TOP || _magneticType == MagneticType::BOTTOM ||
                             _magneticType == MagneticType::CENTER;
  // The widened bounds apply only when allowed, with items, and for a type along the scroll axis;
  // CENTER counts on either axis.
  if (!_magneticAllowedOutOfBoundary || _items.empty() || _magneticType == MagneticType::NONE ||
      _magneticType == MagneticType::BOTH_END || (_direction == Direction::HORIZONTAL && !horizontalTypes) ||
      (_direction == Direction::VERTICAL && !verticalTypes)) {
    return ScrollView::getHowMuchOutOfBoundary(addition);
  }
  const Size viewSize = _contentSize;
  const Size firstSize = _items.at(0)->getContentSize();
  const Size lastSize = _items.at(_items.size() - 1)->getContentSize();
  Vec2 firstAdjustment, lastAdjustment;
  if (_magneticType == MagneticType::CENTER) {
    // CENTER example: view 300 wide with a first item 100 wide lets the container's left edge go
    // 100 further, so that item can sit centred.
    firstAdjustment = Vec2((viewSize.width - firstSize.width) / 2, (viewSize.height - firstSize.height) / 2);
    lastAdjustment = Vec2((viewSize.width - lastSize.width) / 2, (viewSize.height - lastSize.height) / 2);
  } else if (_magneticType == MagneticType::LEFT || _magneticType == MagneticType::TOP) {
    lastAdjustment = Vec2(viewSize.width - lastSize.width, viewSize.height - lastSize.height);
  } else {
    firstAdjustment = Vec2(viewSize.width - firstSize.width, viewSize.height - firstSize.height);
  }
  const float left = _leftBoundary + firstAdjustment.x;
  const float right = _rightBoundary - lastAdjustment.x;
  const float top = _topBoundary - firstAdjustment.y;
  const float bottom = _bottomBoundary + lastAdjustment.y;

  // The result is the move that brings the container back inside the widened bounds, and zero on
  // an axis already inside.
  Vec2 amount;
  if (_innerContainer->getLeftBoundary() + addition.x > left)
    amount.x = left - (_innerContainer->getLeftBoundary() + addition.x);
  else if (_innerContainer->getRightBoundary() + addition.x < right)
    amount.x = right - (_innerContainer->getRightBoundary() + addition.x);
  if (_innerContainer->getTopBoundary() + addition.y < top)
    amount.y = top - (_innerContainer->getTopBoundary() + addition.y);
  else if (_innerContainer->getBottomBoundary() + addition.y > bottom)
    amount.y = bottom - (_innerContainer->getBottomBoundary() + addition.y);
  return amount;
}

}  // namespace cocos2d::ui
