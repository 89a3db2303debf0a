/*
 * Exposes mapdata::PlacementData as "Mapdata.PlacementData". Scripts create one, initialize it
 * from an int and a string, and read a start position and two flags. They also read a kind,
 * position, scale and angle, each chosen by an int argument, alongside count.
 */
#include "mapdata/PlacementData.h"

#include "bind/Registrar.h"
#include "bind/mapdata/Namespace.h"

namespace bind {

void registerMapdataPlacementData(talavm::VMCore& vm) {
  using ::mapdata::PlacementData;
  RawptrType<"Mapdata.PlacementData", PlacementData> t(vm);
  // initialize is overloaded; overload<> picks the (std::int32_t, const char*) member for the
  // script's (int, string).
  t.method<"void initialize(int,string)",
           overload<void(std::int32_t, const char*)>(&PlacementData::initialize)>();
  t.method<"Zem.Vector2 startPos()const", &PlacementData::startPos>();
  t.method<"int count()const", &PlacementData::count>();
  t.method<"int actorKind(int)const", &PlacementData::actorKind>();
  t.method<"Zem.Vector2 position(int)const", &PlacementData::position>();
  t.method<"float scale(int)const", &PlacementData::scale>();
  t.method<"float radAngle(int)const", &PlacementData::radAngle>();
  t.method<"bool isNeedGenerator()const", &PlacementData::isNeedGenerator>();
  t.method<"bool isNeedCounter()const", &PlacementData::isNeedCounter>();
  t.function<"Mapdata.PlacementData New()", &PlacementData::New>();
  t.function<"void Delete(Mapdata.PlacementData)", &PlacementData::Delete>();
}

}  // namespace bind
