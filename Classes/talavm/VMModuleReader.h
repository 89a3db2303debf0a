#pragma once

#include "talavm/VMImage.h"

namespace talavm {

class VMModule;

// Builds the types, fields, functions and enum lists of a script module from its image, whose header
// has passed. Every record, list and text is checked to lie whole inside the image. On damage it
// answers false with `what` naming the part that could not be read; the module keeps what was built
// so far and is destroyed by the caller.
bool readModule(VMModule* module, const VMImage& image, const char** what);

}  // namespace talavm
