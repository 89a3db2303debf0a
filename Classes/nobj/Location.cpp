/*
 * Creates and deletes locations for scripts, noting each one's script class under its address so
 * that one handed back can be recognised; the one-argument New uses a default-constructed centre
 * offset.
 */
#include "nobj/Location.h"

#include "nobj/NativeClass.h"

namespace nobj {

namespace {
constexpr const char* kClassName = "NObj.Location";
}

Location* Location::New(const zem::Vector2& pos) { return New(pos, zem::Vector2()); }

Location* Location::New(const zem::Vector2& pos, const zem::Vector2& toCenter) {
  auto* location = new Location(pos, toCenter);
  noteNative(location, kClassName);
  return location;
}

void Location::Delete(Location* location) {
  if (location == nullptr) return;
  forgetNative(location);
  delete location;
}

}  // namespace nobj
