#pragma once

namespace talavm {

class VMCore;

// "Tala.Thread": "DebugSleep()", which does nothing.
void registerThreadLibrary(VMCore& vm);

// "Tala.VM": type sizes, objects created and functions called by name, per-object monitors.
void registerVmLibrary(VMCore& vm);

}  // namespace talavm
