/*
 * Binds zem::util::ShortWString as "Zem.Util.ShortWString" with only readPtr, which hands scripts
 * a wstring; no New or Delete is registered.
 */
#include "bind/Registrar.h"
#include "bind/zem/util/Namespace.h"
#include "zem/util/ShortWString.h"

namespace bind::zem::util {

void registerShortWString(talavm::VMCore& vm) {
  using ::zem::util::ShortWString;
  RawptrType<"Zem.Util.ShortWString", ShortWString> t(vm);
  t.method<"wstring readPtr()const", &ShortWString::readPtr>();
}

}  // namespace bind::zem::util
