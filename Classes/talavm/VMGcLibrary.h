#pragma once

namespace talavm {

class VMCore;

// The "Tala.GC" statics: run the collector, read its counters, pin and unpin objects. Without a
// collector every query answers 0 and every action does nothing.
void registerGcLibrary(VMCore& vm);

}  // namespace talavm
