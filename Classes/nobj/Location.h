#pragma once

#include "zem/Vector2.h"

namespace nobj {

// A position, the previous position that the script saves on request, and the offset from the
// position to the object's centre. Scripts create and delete it ("NObj.Location").
class Location {
public:
  static Location* New(const zem::Vector2& pos);
  static Location* New(const zem::Vector2& pos, const zem::Vector2& toCenter);
  static void Delete(Location* location);

  explicit Location(const zem::Vector2& pos, const zem::Vector2& toCenter = zem::Vector2())
      : pos_(pos), prevPos_(pos), toCenter_(toCenter) {}

  zem::Vector2 pos() const { return pos_; }
  zem::Vector2 prevPos() const { return prevPos_; }
  zem::Vector2 toCenter() const { return toCenter_; }
  void setPos(const zem::Vector2& v) { pos_ = v; }
  void updatePrevPos() { prevPos_ = pos_; }
  zem::Vector2 centerPos() const { return zem::Vector2(pos_.x + toCenter_.x, pos_.y + toCenter_.y); }
  zem::Vector2 prevCenterPos() const {
    return zem::Vector2(prevPos_.x + toCenter_.x, prevPos_.y + toCenter_.y);
  }
  void setToCenter(const zem::Vector2& v) { toCenter_ = v; }

private:
  zem::Vector2 pos_;
  zem::Vector2 prevPos_;
  zem::Vector2 toCenter_;
};

}  // namespace nobj
