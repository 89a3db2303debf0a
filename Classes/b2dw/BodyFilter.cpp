/*
 * Changes the collision filter of a body's shapes, either one shape or all of them at once. Every
 * filter change ends in setFilter, which writes the Box2D filter and then lets syncTwin copy it to
 * the shape's twin, or an inert filter while the shape is a sensor. Turning contacts off zeroes
 * the category bits but keeps the wanted category in each shape's ShapeRecord, so turning them on
 * can restore it. Ignore-category masks likewise fall back to the mask the record saved.
 */
#include "b2dw/Body.h"
#include "b2dw/ShapeRecord.h"

// Contact filtering: every change goes through b2Fixture::SetFilterData, so Box2D re-filters the contacts
// that exist; a chain loop's hidden twin takes over each change of its loop.

namespace b2dw {
namespace {

// Inverts the ignored bits into a 16-bit mask: bits 0x0004 give 0xFFFB, so shapes of category
// 0x0004 are not met.
uint16 maskWithout(int32_t bits) { return static_cast<uint16>(0xFFFF & ~bits); }

}  // namespace

void Body::setFilter(b2Fixture* fixture, const b2Filter& filter) {
  fixture->SetFilterData(filter);
  syncTwin(fixture);
}

void Body::setEnableContact(bool enable) {
  // Repeat calls do nothing, so the per-shape loop runs only on a real change.
  if (enable == isEnableContact_) {
    return;
  }
  isEnableContact_ = enable;
  forEachShape([&](b2Fixture* f) {
    ShapeRecord record = ShapeRecord::of(f);
    // Shapes switched off one by one stay off when the body as a whole is switched on.
    if (enable && !record.enabled) {
      return;
    }
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = enable ? record.category : 0;
    setFilter(f, filter);
  });
}

void Body::setEachEnableContact(int32_t index, bool enable) { setEachEnableContact(index, enable, 0); }

void Body::setEachEnableContact(int32_t index, bool enable, int32_t category) {
  b2Fixture* fixture = shapeAt(index);
  if (fixture == nullptr) {
    return;
  }
  ShapeRecord record = ShapeRecord::of(fixture);
  record.enabled = enable;
  record.storeIn(fixture);
  b2Filter filter = fixture->GetFilterData();
  // A disabled shape takes the caller's category, 0 unless one is given, in place of its recorded
  // one.
  filter.categoryBits = enable ? record.category : static_cast<uint16>(category);
  setFilter(fixture, filter);

  bool anyEnabled = false;
  // The body counts as enabled when any one of its shapes is.
  forEachShape([&](b2Fixture* f) { anyEnabled = anyEnabled || ShapeRecord::of(f).enabled; });
  isEnableContact_ = anyEnabled;
}

bool Body::isEachEnableContact(int32_t index) const {
  const b2Fixture* fixture = shapeAt(index);
  return fixture != nullptr && ShapeRecord::of(fixture).enabled;
}

void Body::addContactCategoryBits(int32_t bits, bool add) {
  forEachShape([&](b2Fixture* f) {
    b2Filter filter = f->GetFilterData();
    filter.maskBits = add ? static_cast<uint16>(filter.maskBits | bits) : static_cast<uint16>(filter.maskBits & ~bits);
    setFilter(f, filter);
  });
}

void Body::setIgnoreCategory(int32_t bits) {
  forEachShape([&](b2Fixture* f) {
    b2Filter filter = f->GetFilterData();
    // Replaces the whole mask rather than adding to it; restoreIgnoreCategory returns to the saved
    // mask.
    filter.maskBits = maskWithout(bits);
    setFilter(f, filter);
  });
}

void Body::setIgnoreCategory(int32_t index, int32_t bits) {
  if (b2Fixture* fixture = shapeAt(index)) {
    b2Filter filter = fixture->GetFilterData();
    filter.maskBits = maskWithout(bits);
    setFilter(fixture, filter);
  }
}

void Body::restoreIgnoreCategory() {
  forEachShape([&](b2Fixture* f) {
    b2Filter filter = f->GetFilterData();
    filter.maskBits = ShapeRecord::of(f).restoreMask;
    setFilter(f, filter);
  });
}

int32_t Body::ignoreCategory(int32_t index) const {
  const b2Fixture* fixture = shapeAt(index);
  // Answers the saved mask, not the live one; createFixture refreshes the saved mask of every
  // shape whenever a shape is added.
  return fixture != nullptr ? ShapeRecord::of(fixture).restoreMask : 0;
}

void Body::setGroupIndex(int32_t group) {
  forEachShape([&](b2Fixture* f) {
    b2Filter filter = f->GetFilterData();
    filter.groupIndex = static_cast<int16>(group);
    setFilter(f, filter);
  });
}

void Body::clearGroupIndex() { setGroupIndex(0); }

void Body::setSensor(bool sensor) {
  forEachShape([&](b2Fixture* f) {
    f->SetSensor(sensor);
    // While the loop is a sensor, syncTwin gives its twin the inert filter.
    syncTwin(f);
  });
}

bool Body::isSensor() const {
  bool sensor = false;
  forEachShape([&](b2Fixture* f) { sensor = sensor || f->IsSensor(); });
  return sensor;
}

}  // namespace b2dw
