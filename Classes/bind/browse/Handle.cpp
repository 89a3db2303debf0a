/*
 * Exposes browse::Handle to scripts as "Browse.Handle". It has two request methods, one of which
 * takes a string, plus static New and Delete.
 */
#include "browse/Handle.h"

#include "bind/Registrar.h"
#include "bind/browse/Namespace.h"

namespace bind::browse {

void registerHandle(talavm::VMCore& vm) {
  using ::browse::Handle;
  RawptrType<"Browse.Handle", Handle> t(vm);
  t.method<"void requestOfficialHp()", &Handle::requestOfficialHp>();
  t.method<"void requestUrl(string)", &Handle::requestUrl>();
  t.function<"Browse.Handle New()", &Handle::New>();
  t.function<"void Delete(Browse.Handle)", &Handle::Delete>();
}

}  // namespace bind::browse
