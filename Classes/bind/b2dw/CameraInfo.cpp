/*
 * Exposes b2dw::CameraInfo as a value struct with four fields at native offsets. initSelf runs the
 * native member on the script's own storage, with no handle test.
 */
#include <cstddef>

#include "b2dw/CameraInfo.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

void registerCameraInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::CameraInfo;
  StructType<"B2dw.CameraInfo", Info> t(vm);
  t.field("displayBlockNum", offsetof(Info, displayBlockNum));
  t.field("offsetY", offsetof(Info, offsetY));
  t.field("isZoomOut", offsetof(Info, isZoomOut));
  t.field("isOffset", offsetof(Info, isOffset));
  t.method<"void initSelf()", &Info::initSelf>();
}

}  // namespace bind::b2dw
