#pragma once

#include <cstdint>

#include "b2dw/BodyWatcher.h"
#include "module/pedestal/BodyEntry.h"
#include "module/pedestal/DelayedFlag.h"
#include "zem/util/FixedArray.h"

namespace b2dw {
class Body;
}

namespace module::pedestal {

// Watches up to ten bodies that make up one game object and tells, once per update, how the object
// rests: on a pedestal (and which), on the ground, in the air, or touching something else. It reads
// the solved collisions that the last physics step left in the bodies and the pedestal block of each
// other body. A body the script deletes leaves the sensor at once; when the physics manager goes,
// the sensor lets go of every body.
class PedestalSensor final : public b2dw::BodyWatcher {
public:
  static constexpr int kCapacity = 10;
  static constexpr std::int32_t kGroundCategoryBit = 0x1000;
  static constexpr std::int32_t kCategory4 = 4;

  static PedestalSensor* New();
  // Null does nothing.
  static void Delete(PedestalSensor* sensor);

  PedestalSensor() = default;

  void update();
  // No duplicate test: a body added twice has two entries. Nothing beyond ten or for null.
  void addBody(b2dw::Body* body);
  // The first entry of the body; nothing when it is not watched.
  void removeBody(const b2dw::Body* body);
  void setStaticMode(bool on) { staticMode_ = on; }
  void setEnableOnPedestal(bool on) { enableOnPedestal_ = on; }

  std::int32_t pedestalId() const { return pedestalId_; }
  bool isOnPedestal() const { return isOnPedestal_; }
  bool isOnPedestalRaw() const { return pedestalFlag_.state() && enableOnPedestal_; }
  bool isOnGround() const { return groundFlag_.state(); }
  bool isContactOther() const { return isContactOther_; }
  bool isContactPedestal() const { return isContactPedestal_; }
  bool isAir() const { return isAir_; }

  int bodyCount() const { return bodies_.count(); }
  const BodyEntry& entry(int i) const { return bodies_.at(i); }

  void bodyDeleted(const b2dw::Body* body) override;
  void managerDeleted() override;

private:
  void collectContacts();

  zem::util::FixedArray<BodyEntry, kCapacity> bodies_;
  std::int32_t pedestalId_ = -1;
  std::int32_t candidateId_ = -1;
  DelayedFlag groundFlag_;
  DelayedFlag pedestalInfoFlag_;
  DelayedFlag pedestalFlag_;
  DelayedFlag clearOfCategory4Flag_;
  bool isOnPedestal_ = false;
  bool wasOnPedestalAndGround_ = false;
  bool isContactOther_ = true;
  bool isContactPedestal_ = false;
  bool isAir_ = false;
  bool staticMode_ = false;
  bool enableOnPedestal_ = true;
};

}  // namespace module::pedestal
