/*
 * Exposes only the music and sound-effect on/off switches of snd::Manager as "Snd.Manager"; no New
 * or Delete is registered here.
 */
#include "bind/Registrar.h"
#include "bind/snd/Namespace.h"
#include "snd/Manager.h"

namespace bind::snd {

void registerManager(talavm::VMCore& vm) {
  using ::snd::Manager;
  RawptrType<"Snd.Manager", Manager> t(vm);
  t.method<"void setBgmEnable(bool)", &Manager::setBgmEnable>();
  t.method<"void setSeEnable(bool)", &Manager::setSeEnable>();
}

}  // namespace bind::snd
