#pragma once

namespace talavm {

class VMCore;

// The text types of the script library, each registered at its place in the library's order:
// "Tala.FixedString" and "Tala.FixedWString" (128-byte value structs), then later "Tala.String" and
// "Tala.WString" (classes whose text lives in the collected heap).
void registerFixedStringLibrary(VMCore& vm);
void registerStringClass(VMCore& vm);
void registerWStringClass(VMCore& vm);

}  // namespace talavm
