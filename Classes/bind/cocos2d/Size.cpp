/*
 * Maps cocos2d::Size into the script struct "Cocos2d.Size" by field offset, with a two-float
 * constructor for width and height.
 */
#include <cstddef>

#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"
#include "math/CCGeometry.h"

namespace bind::cocos2d {

void registerSize(talavm::VMCore& vm) {
  using ::cocos2d::Size;
  StructType<"Cocos2d.Size", Size> t(vm);
  t.field("width", offsetof(Size, width));
  t.field("height", offsetof(Size, height));
  t.constructor<"void this(float,float)", float, float>();
}

}  // namespace bind::cocos2d
