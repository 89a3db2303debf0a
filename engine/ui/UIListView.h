#pragma once

#include "ui/UIScrollView.h"

namespace cocos2d {
namespace ui {

/** A scroll view whose widget children are items stacked along its direction, the first at the top (left).

    Items keep their order of arrival (or the index they were inserted at). Changes only mark the list
    dirty; the items are laid out at the next draw, before a jump, or on refreshView(): item i gets z i,
    items after the first are spaced by the margin, each is placed across the list by the gravity, and the
    inner container takes the stack's length. Sizes are content sizes; scale is not counted. With a
    magnetic type, a release that starts no scroll of its own, and inertia, end with an item lined up. */
class ListView : public ScrollView {
 public:
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
  enum class MagneticType { NONE, CENTER, BOTH_END, LEFT, RIGHT, TOP, BOTTOM };

  static ListView* create();
  bool init() override;

  void pushBackCustomItem(Widget* item);
  /** An index past the end appends. */
  void insertCustomItem(Widget* item, std::ptrdiff_t index);
  void removeLastItem();
  /** An index that names no item is ignored. */
  void removeItem(std::ptrdiff_t index);
  void removeAllItems();
  Widget* getItem(std::ptrdiff_t index) const;
  Vector<Widget*>& getItems() { return _items; }
  /** -1 for null or a widget that is no item. */
  std::ptrdiff_t getIndex(Widget* item) const;

  void setGravity(Gravity gravity);
  Gravity getGravity() const { return _gravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return _itemsMargin; }
  void setMagneticType(MagneticType type);
  MagneticType getMagneticType() const { return _magneticType; }
  void setMagneticAllowedOutOfBoundary(bool allowed) { _magneticAllowedOutOfBoundary = allowed; }
  bool getMagneticAllowedOutOfBoundary() const { return _magneticAllowedOutOfBoundary; }
  void setScrollDuration(float seconds) { _scrollTime = seconds; }
  float getScrollDuration() const { return _scrollTime; }
  void setDirection(Direction direction) override;

  /** Lays the items out now. */
  void refreshView();
  void forceDoLayout() { refreshView(); }

  /** The item whose anchor-ratio point lies nearest to a point of the inner container; null when empty. */
  Widget* getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const;
  Widget* getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const;
  Widget* getCenterItemInCurrentView() const;

  /** The inner position that puts the item's anchor-ratio point at a ratio point of the view; the list is
      laid out first. */
  Vec2 calculateItemDestination(const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint);
  /** Missing items are ignored. The jump stays in bounds unless bounce is on. */
  void jumpToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  /** An attenuated scroll over the scroll duration (or timeInSec); missing items are ignored. */
  void scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  void scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                    float timeInSec);

  // ---- the program's additions
  /** Switches the touch handling of every item, in order. */
  void setItemsTouchEnabled(bool enabled);
  std::ptrdiff_t getItemCount() const;

  // ---- widget children are the items
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeAllChildren() override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void removeChild(Node* child, bool cleanup = true) override;

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  using ScrollView::visit;

 protected:
  ListView() = default;

  void onSizeChanged() override;
  void doLayout() override;
  void handleReleaseLogic(Touch* touch) override;
  Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) const override;
  void startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) override;
  void startMagneticScroll();
  static Vec2 calculateItemPositionWithAnchor(const Widget* item, const Vec2& itemAnchorPoint);

  Vector<Widget*> _items;
  float _scrollTime = 1.0f;

 private:
  void requestDoLayout() { _innerContainerDoLayoutDirty = true; }
  void updateInnerContainerSize();
  void layoutItems();

  Gravity _gravity = Gravity::CENTER_VERTICAL;
  float _itemsMargin = 0;
  MagneticType _magneticType = MagneticType::NONE;
  bool _magneticAllowedOutOfBoundary = true;
  bool _innerContainerDoLayoutDirty = true;
  bool _stackVertically = true;  // kept while the direction is NONE or BOTH
};

}  // namespace ui
}  // namespace cocos2d
