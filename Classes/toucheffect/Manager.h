#pragma once

#include "math/Vec2.h"
#include "snd/SeHandle.h"
#include "zem/util/ExplicitSingleton.h"
#include "zem/util/FixedArray.h"

namespace cocos2d {
class Node;
}
namespace c2dw {
class CSNode;
class Touch;
}  // namespace c2dw

namespace toucheffect {

// A pool of ten ripples hung on the attached scene's layer; each beginning touch inside the safe area
// plays "Touch" on the first ripple that has finished.
class Manager : public zem::util::ExplicitSingleton<Manager> {
public:
  static constexpr int kCount = 10;
  static constexpr int kZOrder = 1002;
  static constexpr const char* kDirectory = "CS/Effect/StageEffect";
  static constexpr const char* kFile = "TouchEffect.csb";

  Manager();
  virtual ~Manager();

  // Hangs every ripple on the scene layer / takes it off without cleanup; both reset them to "Wait".
  void attach(cocos2d::Node* layer);
  void detach(cocos2d::Node* layer);

  // A ripple at each touch of the snapshot, in its order.
  void startTouches(const c2dw::Touch& touches);
  // A ripple at `point` (design units) when it lies in the safe area and a ripple has finished.
  void startAt(const cocos2d::Vec2& point);

  c2dw::CSNode* node(int index) const;

private:
  zem::util::FixedArray<c2dw::CSNode*, kCount> nodes_;
  // Never played; like every handle it holds a place in the sound manager's list.
  snd::SeHandle se_;
};

}  // namespace toucheffect
