/*
 * Reads each awake body's post-solve contacts into its BodyEntry and merges the entries into
 * object-wide answers once per update. Four DelayedFlags smooth ground contact, pedestal-info
 * contact, freedom from category-4 contact and the pedestal verdict. update then adds a one-update
 * block after pedestal and ground held together. The pedestal id follows a candidate that stays
 * while any awake body still reports it.
 */
#include "module/pedestal/PedestalSensor.h"

#include "b2dw/Body.h"
#include "b2dw/ContactInfo.h"
#include "b2dw/ContactResult.h"
#include "nobj/NativeClass.h"

namespace module::pedestal {

namespace {
constexpr const char* kClassName = "Module.Pedestal.PedestalSensor";
}

PedestalSensor* PedestalSensor::New() {
  auto* sensor = new PedestalSensor();
  nobj::noteNative(sensor, kClassName);
  return sensor;
}

void PedestalSensor::Delete(PedestalSensor* sensor) {
  if (sensor == nullptr) return;
  nobj::forgetNative(sensor);
  delete sensor;
}

void PedestalSensor::addBody(b2dw::Body* body) {
  if (body == nullptr) return;
  BodyEntry entry;
  entry.body = body;
  bodies_.push(entry);
}

void PedestalSensor::removeBody(const b2dw::Body* body) {
  for (int i = 0; i < bodies_.count(); ++i) {
    if (bodies_.at(i).body == body) {
      bodies_.removeAt(i);
      return;
    }
  }
}

// Walks backwards so that removing an entry does not skip the one that slides into its place;
// unlike removeBody it drops every duplicate.
void PedestalSensor::bodyDeleted(const b2dw::Body* body) {
  for (int i = bodies_.count() - 1; i >= 0; --i) {
    if (bodies_.at(i).body == body) bodies_.removeAt(i);
  }
}

void PedestalSensor::managerDeleted() { bodies_.clear(); }

void PedestalSensor::collectContacts() {
  bool active[kCapacity] = {};
  bool anyActive = false;
  bool category4Seen = false;
  for (int i = 0; i < bodies_.count(); ++i) {
    BodyEntry& e = bodies_.at(i);
    // A sleeping body keeps its last entry and is left out of the merge below.
    if (!e.body->isAwake()) continue;
    active[i] = anyActive = true;
    e.pedestalId = -1;
    e.onPedestal = e.onGround = e.touchesPedestalInfo = e.touchesOther = e.touchesPedestal = false;
    for (int r = 0; r < e.body->contactResultCount(); ++r) {
      const b2dw::ContactResult& result = *e.body->contactResult(r);
      if (result.contactType != b2dw::ContactResult::kPostSolve || result.body == nullptr) continue;
      const b2dw::PedestalInfo& p = result.body->contactInfo()->pedestalInfo;
      if (p.isPedestal) {
        e.onPedestal = e.touchesPedestal = true;
        if (e.pedestalId == -1) e.pedestalId = p.pedestalId;
      } else if (p.isPedestalInfo && !p.isOnPedestal) {
        e.touchesPedestalInfo = true;
      } else if (p.isOnPedestal && !p.isOrnament) {
        e.onPedestal = true;
        if (e.pedestalId == -1 && p.pedestalId != -1) e.pedestalId = p.pedestalId;
      } else {
        e.touchesOther = true;
        if ((result.contactCategory & kGroundCategoryBit) != 0) {
          e.onGround = true;
        } else if (result.contactCategory == kCategory4) {
          category4Seen = true;
        }
      }
    }
    e.inAir = !e.onPedestal && !e.onGround;
  }

  // With every body asleep, the flags snap to their inputs and the merged answers keep their
  // previous values.
  if (!anyActive) {
    groundFlag_.snap();
    pedestalInfoFlag_.snap();
    pedestalFlag_.snap();
    return;
  }

  isContactOther_ = false;
  isContactPedestal_ = false;
  isAir_ = true;
  // Static mode counts as pedestal contact even when no body touches one.
  bool pedestalAny = staticMode_;
  bool groundAny = false;
  bool infoAny = false;
  std::int32_t newCandidate = -1;
  bool candidateKept = false;
  for (int i = 0; i < bodies_.count(); ++i) {
    if (!active[i]) continue;
    const BodyEntry& e = bodies_.at(i);
    isContactOther_ |= e.touchesOther;
    isContactPedestal_ |= e.touchesPedestal;
    isAir_ &= e.inAir;
    pedestalAny |= e.onPedestal;
    groundAny |= e.onGround;
    infoAny |= e.touchesPedestalInfo;
    // With no candidate held, the last active body with an id sets one. A held candidate that no
    // body reports becomes -1, and a new one is picked in the next update.
    if (candidateId_ == -1) {
      if (e.pedestalId != -1) newCandidate = e.pedestalId;
    } else if (e.pedestalId == candidateId_) {
      candidateKept = true;
    }
  }

  // The ground and pedestal-info flags block the pedestal with their states from before this update,
  // unless a pedestal is touched directly.
  bool p = pedestalAny && clearOfCategory4Flag_.state();
  if (!isContactPedestal_) {
    if (groundFlag_.state()) {
      p = false;
    } else if (pedestalInfoFlag_.state()) {
      p = false;
    }
  }
  if (!candidateKept) candidateId_ = newCandidate;
  groundFlag_.update(groundAny);
  pedestalInfoFlag_.update(infoAny);
  // Category-4 contact starts the off delay, and an update without it sets the flag at once. The
  // first active update still reads the flag's default false, so p is false then.
  if (!category4Seen) {
    clearOfCategory4Flag_.force(true);
  } else {
    clearOfCategory4Flag_.update(false);
  }
  if (staticMode_) {
    pedestalFlag_.force(p);
  } else {
    pedestalFlag_.update(p);
  }
  // A later snap restores the undelayed pedestal contact, not p.
  pedestalFlag_.setInput(pedestalAny);
}

void PedestalSensor::update() {
  collectContacts();
  const bool rawOn = isOnPedestalRaw();
  // Ground contact, or pedestal and ground together in the previous update, rules out the
  // pedestal.
  isOnPedestal_ = (wasOnPedestalAndGround_ || groundFlag_.state()) ? false : rawOn;
  if (isOnPedestal_) {
    if (candidateId_ != -1) {
      pedestalId_ = candidateId_;
    } else if (pedestalId_ == -1) {
      isOnPedestal_ = false;
    }
  }
  wasOnPedestalAndGround_ = rawOn && groundFlag_.state();
}

}  // namespace module::pedestal
