#pragma once

#include <new>
#include <utility>

namespace scn {

// A new layer of type L made from the arguments, initialised and autoreleased; null, with nothing left
// behind, when it cannot be allocated or its init() fails.
template <class L, class... Args>
L* createLayer(Args&&... args) {
  auto* layer = new (std::nothrow) L(std::forward<Args>(args)...);
  if (!layer) return nullptr;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

}  // namespace scn
