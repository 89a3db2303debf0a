/*
 * Registers the "Review" namespace, which holds only the handle type.
 */
#include "bind/review/Namespace.h"

namespace bind {

void registerReview(talavm::VMCore& vm) {
  review::registerHandle(vm);
}

}  // namespace bind
