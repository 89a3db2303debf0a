/*
 * Binds the pedestal sensor to scripts as "Module.Pedestal.PedestalSensor": scripts add and remove
 * bodies of type "B2dw.Body", call update, and query contact and standing state. Every member is a
 * direct native pointer, with New and Delete registered as static functions.
 */
#include "module/pedestal/PedestalSensor.h"

#include "bind/Registrar.h"
#include "bind/module/pedestal/Namespace.h"

namespace bind {

void registerModulePedestalSensor(talavm::VMCore& vm) {
  using ::module::pedestal::PedestalSensor;
  RawptrType<"Module.Pedestal.PedestalSensor", PedestalSensor> t(vm);
  t.method<"void update()", &PedestalSensor::update>();
  // Bodies are added and removed one handle at a time; this binding keeps no list of its own, so
  // only the native sensor tracks which bodies were added.
  t.method<"void addBody(const B2dw.Body)", &PedestalSensor::addBody>();
  t.method<"void removeBody(const B2dw.Body)", &PedestalSensor::removeBody>();
  t.method<"void setStaticMode(bool)", &PedestalSensor::setStaticMode>();
  t.method<"int pedestalId()const", &PedestalSensor::pedestalId>();
  t.method<"bool isOnPedestal()const", &PedestalSensor::isOnPedestal>();
  // isOnPedestal and isOnPedestalRaw are distinct natives; this binding does not derive one from
  // the other.
  t.method<"bool isOnPedestalRaw()const", &PedestalSensor::isOnPedestalRaw>();
  t.method<"bool isOnGround()const", &PedestalSensor::isOnGround>();
  t.method<"bool isContactOther()const", &PedestalSensor::isContactOther>();
  t.method<"bool isContactPedestal()const", &PedestalSensor::isContactPedestal>();
  t.method<"bool isAir()const", &PedestalSensor::isAir>();
  t.method<"void setEnableOnPedestal(bool)", &PedestalSensor::setEnableOnPedestal>();
  t.function<"Module.Pedestal.PedestalSensor New()", &PedestalSensor::New>();
  t.function<"void Delete(Module.Pedestal.PedestalSensor)", &PedestalSensor::Delete>();
}

}  // namespace bind
