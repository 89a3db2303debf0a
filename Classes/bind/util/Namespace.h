#pragma once

namespace talavm {
class VMCore;
}

// The "Util" script namespace: tenfold decimals, frame timers and screenshots.
namespace bind::util {

// "Util.Decimal", "Util.FrameTimer", "Util.ScreenShot".
void registerNamespace(talavm::VMCore& vm);

void registerDecimal(talavm::VMCore& vm);
void registerFrameTimer(talavm::VMCore& vm);
void registerScreenShot(talavm::VMCore& vm);

}  // namespace bind::util
