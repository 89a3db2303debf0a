/*
 * Binds zem::Vector2Pod as "Zem.Vector2Pod", with only its x and y fields at their offsetof
 * positions and no constructors or methods.
 */
#include <cstddef>

#include "bind/Registrar.h"
#include "bind/zem/Namespace.h"
#include "zem/Vector2Pod.h"

namespace bind::zem {

void registerVector2Pod(talavm::VMCore& vm) {
  using ::zem::Vector2Pod;
  StructType<"Zem.Vector2Pod", Vector2Pod> t(vm);
  t.field("x", offsetof(Vector2Pod, x));
  t.field("y", offsetof(Vector2Pod, y));
}

}  // namespace bind::zem
