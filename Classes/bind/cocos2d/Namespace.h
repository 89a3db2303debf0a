#pragma once

namespace talavm {
class VMCore;
}

// The "Cocos2d" script namespace: thin faces of thirteen engine types. Engine objects are held by
// raw pointer and never retained, released or deleted here; vectors and sizes are copied by value.
namespace bind::cocos2d {

// The thirteen types, "Cocos2d.CSLoader" to "Cocos2d.Vec3", in alphabetical order.
void registerNamespace(talavm::VMCore& vm);

void registerCSLoader(talavm::VMCore& vm);
void registerDirector(talavm::VMCore& vm);
void registerDrawNode(talavm::VMCore& vm);
void registerGLView(talavm::VMCore& vm);
void registerINode(talavm::VMCore& vm);
void registerLabel(talavm::VMCore& vm);
void registerLayer(talavm::VMCore& vm);
void registerNode(talavm::VMCore& vm);
void registerSize(talavm::VMCore& vm);
void registerSprite(talavm::VMCore& vm);
void registerTouch(talavm::VMCore& vm);
void registerVec2(talavm::VMCore& vm);
void registerVec3(talavm::VMCore& vm);

}  // namespace bind::cocos2d
