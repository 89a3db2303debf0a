#pragma once

#include <cstdint>

#include "math/Vec2.h"
#include "zem/util/FixedArray.h"

namespace snd {

class Se3DHandle;

// Volume and pan of the positional handles from the horizontal distance to the one listener: from
// volume 1 at the listener to 0.75 at nearRange (the pan swinging fully to the sound's side), then
// down to 0 over fadeRange more. Runs only while a listener position is set.
class Se3DController {
public:
  Se3DController() = default;
  virtual ~Se3DController() = default;

  // Nothing when held already; left out silently when 64 are held.
  void add(Se3DHandle* handle);
  void remove(Se3DHandle* handle);
  void setListener(const cocos2d::Vec2& position);
  void clearListener() { hasListener_ = false; }
  void update();

private:
  float nearRange_ = 300.0f;
  float fadeRange_ = 600.0f;
  float edgeVolume_ = 0.75f;
  float nearDrop_ = 1.0f - edgeVolume_;
  zem::util::FixedArray<Se3DHandle*, 64> handles_;
  cocos2d::Vec2 listener_;
  bool hasListener_ = false;
};

}  // namespace snd
