#pragma once

#include <string>

#include "support/archive/ArchiveWriter.h"

namespace sample {

// "Scn.Stage.Scene": a world with a floor and a box that falls onto it, the stage's widgets and an
// escape-enabled button that ends the application.
talatest::ModuleDef stage();

// "CS/Scene/Stage.csb" under `res`.
bool writeStageLayout(const std::string& res);

}  // namespace sample
