#pragma once

#include <string>

#include "support/archive/ArchiveWriter.h"

namespace sample {

// "Scn.Stage.Scene" and its actors' classes: a world with a floor and a body for each placement of the
// placement layout (a pedestal, a box on a pedestal sensor that lights a lamp, a prop outlined by the
// body property list, two npcs and the hero), an updater with the hero and the npcs, the stage's
// widgets and an escape-enabled button that ends the application.
talatest::ModuleDef stage();

// The stage's files under `res`: "CS/Scene/Stage.csb", the placement layout "CS/Stage/Placement.csb"
// and the body property list "physics/Stage.plist".
bool writeStageLayout(const std::string& res);

}  // namespace sample
