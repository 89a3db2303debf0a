#pragma once

namespace talavm {
class VMCore;
}

// The "Zem.Util" script namespace: frame counters, random generators and short wide-string handles.
namespace bind::zem::util {

// "Zem.Util.FrameCounter", "Zem.Util.Random" with "Zem.Util.Random.Seed", "Zem.Util.ShortWString".
void registerNamespace(talavm::VMCore& vm);

void registerFrameCounter(talavm::VMCore& vm);
void registerRandom(talavm::VMCore& vm);
void registerShortWString(talavm::VMCore& vm);

}  // namespace bind::zem::util
