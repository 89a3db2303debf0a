#pragma once

namespace talavm {
class VMCore;
}

// The "Module.Attack" script namespace: how a body hurts what it touches.
namespace bind {

// "Module.Attack.Info".
void registerModuleAttack(talavm::VMCore& vm);

void registerModuleAttackInfo(talavm::VMCore& vm);

}  // namespace bind
