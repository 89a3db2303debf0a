#include "wipe/Manager.h"
#include "bind/Registrar.h"
#include "bind/wipe/Namespace.h"

namespace bind::wipe {

// No "New" or "Delete": scripts use the system's instance.
void registerManager(talavm::VMCore& vm) {
  using ::wipe::Manager;
  RawptrType<"Wipe.Manager", Manager> t(vm);
  t.method<"void wipeIn(int)", &Manager::wipeIn>();
  t.method<"bool isWipeInEnd()const", &Manager::isWipeInEnd>();
  t.method<"bool isWipeIn()const", &Manager::isWipeIn>();
  t.method<"void wipeOut()", &Manager::wipeOut>();
  t.method<"bool isWipeOutEnd()const", &Manager::isWipeOutEnd>();
}

}  // namespace bind::wipe
