/*
 * Sets the volume and pan of each held positional handle from its horizontal distance to the
 * listener, on every update while a listener is set.
 */
#include "snd/Se3DController.h"

#include <cmath>

#include "snd/Se3DHandle.h"
#include "zem/InterpUtil.h"
#include "zem/Math.h"

namespace snd {

void Se3DController::add(Se3DHandle* handle) {
  if (handles_.contains(handle)) return;
  handles_.push(handle);
}

void Se3DController::remove(Se3DHandle* handle) { handles_.removeAt(handles_.indexOf(handle)); }

void Se3DController::setListener(const cocos2d::Vec2& position) {
  listener_ = position;
  hasListener_ = true;
}

void Se3DController::update() {
  if (!hasListener_) return;
  for (Se3DHandle* handle : handles_) {
    const float d = handle->position().x - listener_.x;
    // A position that is not a number keeps the handle's last volume and pan.
    if (!std::isfinite(d)) continue;
    const float a = std::fabs(d);
    const float sign = zem::Math::Sign(d);
    float volume;
    float pan;
    // Inside nearRange the curve runs on a / nearRange: a = 150 gives 0.5.
    if (a < nearRange_) {
      const float s = zem::InterpUtil::HermiteMinToMax(a / nearRange_);
      volume = 1.0f - nearDrop_ * s;
      pan = s * sign;
    } else {
      // u is the share of fadeRange passed beyond nearRange, capped at 1: a = 600 gives (600 -
      // 300) / 600 = 0.5, and any a of 900 or more gives 1.
      const float u = std::fmin((a - nearRange_) / fadeRange_, 1.0f);
      volume = edgeVolume_ * (1.0f - zem::InterpUtil::HermiteMaxToMin(u));
      pan = sign;
    }
    handle->se().setVolume(volume);
    handle->se().setPan(pan);
  }
}

}  // namespace snd
