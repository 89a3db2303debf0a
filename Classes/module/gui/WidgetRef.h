#pragma once

#include "2d/CCNode.h"

namespace module::gui {

// The widget (or node) a GUI wrapper is bound to, held with one reference of the wrapper's own while
// bound, so that a layout freed under a live wrapper leaves it a valid object. The layout's own
// references are untouched. Empty until bound.
template <class T>
class WidgetRef {
public:
  WidgetRef() = default;
  ~WidgetRef() { reset(nullptr); }
  WidgetRef(const WidgetRef&) = delete;
  WidgetRef& operator=(const WidgetRef&) = delete;

  // Takes a reference to `object` and gives back the one to the previous object.
  void reset(T* object) {
    if (object) object->retain();
    if (object_) object_->release();
    object_ = object;
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Shows or hides the object's parent; nothing without one.
  void setParentVisible(bool visible) const {
    if (object_ && object_->getParent()) object_->getParent()->setVisible(visible);
  }

private:
  T* object_ = nullptr;
};

}  // namespace module::gui
