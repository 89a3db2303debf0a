/*
 * Binds the review handle to scripts as "Review.Handle", with two request methods and static New
 * and Delete.
 */
#include "review/Handle.h"

#include "bind/Registrar.h"
#include "bind/review/Namespace.h"

namespace bind::review {

void registerHandle(talavm::VMCore& vm) {
  using ::review::Handle;
  RawptrType<"Review.Handle", Handle> t(vm);
  t.method<"void requestAlert()", &Handle::requestAlert>();
  t.method<"void requestGoToStore()", &Handle::requestGoToStore>();
  // Scripts create and release the handle themselves through these two static functions.
  t.function<"Review.Handle New()", &Handle::New>();
  t.function<"void Delete(Review.Handle)", &Handle::Delete>();
}

}  // namespace bind::review
