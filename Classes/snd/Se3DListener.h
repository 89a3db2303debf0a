#pragma once

#include "math/Vec2.h"
#include "zem/util/ClosedSingletonAccessor.h"

namespace snd {

class Manager;

// The listener of the positional sounds. All listeners share one position, kept by the manager's
// controller: any listener's setPosition switches the positional updates on, destroying any listener
// switches them off.
class Se3DListener : public zem::util::ClosedSingletonAccessor<Manager> {
public:
  Se3DListener() = default;
  virtual ~Se3DListener();

  void setPosition(const cocos2d::Vec2& p);
};

}  // namespace snd
