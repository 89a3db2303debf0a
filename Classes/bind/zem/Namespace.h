#pragma once

namespace talavm {
class VMCore;
}

// The "Zem" script namespace: vectors, boxes, scalar math and easing curves.
namespace bind::zem {

// "Zem.Aabb2", "Zem.InterpUtil", "Zem.Math", the "Zem.Util" namespace, "Zem.Vector2", "Zem.Vector2Pod".
void registerNamespace(talavm::VMCore& vm);

void registerAabb2(talavm::VMCore& vm);
void registerInterpUtil(talavm::VMCore& vm);
void registerMath(talavm::VMCore& vm);
void registerVector2(talavm::VMCore& vm);
void registerVector2Pod(talavm::VMCore& vm);

}  // namespace bind::zem
