#pragma once

namespace talavm {

class VMCore;

// "Tala.Array" and "Tala.AutoDeleteArray", in that order: generic arrays made by their "Generic"
// statics.
void registerArrayLibrary(VMCore& vm);

}  // namespace talavm
