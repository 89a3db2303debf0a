/*
 * Exposes b2dw::PlistLoader to scripts as "B2dw.PlistLoader": one query, isLayerExist, plus New,
 * which takes a string, and Delete.
 */
#include "b2dw/PlistLoader.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

void registerPlistLoader(talavm::VMCore& vm) {
  using ::b2dw::PlistLoader;
  RawptrType<"B2dw.PlistLoader", PlistLoader> t(vm);
  t.method<"bool isLayerExist(string)", &PlistLoader::isLayerExist>();
  t.function<"B2dw.PlistLoader New(string)", &PlistLoader::New>();
  t.function<"void Delete(B2dw.PlistLoader)", &PlistLoader::Delete>();
}

}  // namespace bind::b2dw
