/*
 * Registers each of the sixteen B2dw script types with the VM by calling its per-type registrar
 * once. The calls run in alphabetical order of the type names, from Body to WheelJointInfo.
 */
#include "bind/b2dw/Namespace.h"

namespace bind {

void registerB2dw(talavm::VMCore& vm) {
  b2dw::registerBody(vm);
  b2dw::registerBodyInfo(vm);
  b2dw::registerCameraInfo(vm);
  b2dw::registerContactBodyArray(vm);
  b2dw::registerContactBodyArrayInfo(vm);
  b2dw::registerContactInfo(vm);
  b2dw::registerContactResult(vm);
  b2dw::registerDistanceJointInfo(vm);
  b2dw::registerManager(vm);
  b2dw::registerPlistLoader(vm);
  b2dw::registerPrismaticJointInfo(vm);
  b2dw::registerRevoluteJointInfo(vm);
  b2dw::registerRopeJointInfo(vm);
  b2dw::registerShapeInfo(vm);
  b2dw::registerWeldJointInfo(vm);
  b2dw::registerWheelJointInfo(vm);
}

}  // namespace bind
