#pragma once

namespace talavm {
class VMCore;
class VMExternTable;
}  // namespace talavm

namespace bind {

// Registers every native script namespace into a VM being booted, root by root in a fixed order. The
// scene host runs it once per VM, so every scene's VM carries the whole native interface.
void registerAll(talavm::VMCore& vm);

// Where natives of script functions declared extern would be entered; there are none.
void fillExternTable(talavm::VMExternTable& table);

}  // namespace bind
