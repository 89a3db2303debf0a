/*
 * Declares the B2dw namespace entry point and the sixteen per-type registrars it calls, each
 * taking the same VM by reference.
 */
#pragma once

namespace talavm {
// A forward declaration is enough because every function here takes the VM only by reference, so
// includers need not pull in the VM header.
class VMCore;
}

namespace bind {

// The "B2dw" script namespace: the physics world, bodies, shapes, joints and contacts.
void registerB2dw(talavm::VMCore& vm);

}  // namespace bind

namespace bind::b2dw {

void registerBody(talavm::VMCore& vm);
void registerBodyInfo(talavm::VMCore& vm);
void registerCameraInfo(talavm::VMCore& vm);
void registerContactBodyArray(talavm::VMCore& vm);
void registerContactBodyArrayInfo(talavm::VMCore& vm);
void registerContactInfo(talavm::VMCore& vm);
void registerContactResult(talavm::VMCore& vm);
void registerDistanceJointInfo(talavm::VMCore& vm);
void registerManager(talavm::VMCore& vm);
void registerPlistLoader(talavm::VMCore& vm);
void registerPrismaticJointInfo(talavm::VMCore& vm);
void registerRevoluteJointInfo(talavm::VMCore& vm);
void registerRopeJointInfo(talavm::VMCore& vm);
void registerShapeInfo(talavm::VMCore& vm);
void registerWeldJointInfo(talavm::VMCore& vm);
void registerWheelJointInfo(talavm::VMCore& vm);

}  // namespace bind::b2dw
