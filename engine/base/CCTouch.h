#pragma once

#include "base/CCRef.h"
#include "math/Vec2.h"

namespace cocos2d {

// One finger. Points are kept in view coordinates (design points, origin top-left); the plain getters convert
// them to GL coordinates (origin bottom-left). The same object serves the touch from beginning to end.
class Touch : public Ref {
 public:
  Touch() = default;

  Vec2 getLocation() const;
  Vec2 getPreviousLocation() const;
  Vec2 getStartLocation() const;
  // getLocation() - getPreviousLocation().
  Vec2 getDelta() const;
  Vec2 getLocationInView() const { return _point; }
  Vec2 getPreviousLocationInView() const { return _prevPoint; }
  Vec2 getStartLocationInView() const { return _startPoint; }

  // The first call also sets the start and previous points.
  void setTouchInfo(int id, float x, float y);
  // A compact slot number, not the platform's pointer id.
  int getID() const { return _id; }

 private:
  int _id = 0;
  bool _startPointCaptured = false;
  Vec2 _startPoint;
  Vec2 _point;
  Vec2 _prevPoint;
};

}  // namespace cocos2d
