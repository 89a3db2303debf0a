#pragma once

// The script-facing interface of the namespaces as compiled archives link against it: every type,
// field and member declaration, in registration order.

#include <string>
#include <utility>
#include <vector>

#include "support/iface/B2dwInterface.h"
#include "support/iface/TypeInterface.h"

namespace gametest {

const std::vector<TypeInterface>& zemInterface();
const std::vector<TypeInterface>& utilInterface();
const std::vector<TypeInterface>& cocos2dInterface();
const std::vector<TypeInterface>& browseInterface();
const std::vector<TypeInterface>& msgInterface();
const std::vector<TypeInterface>& reviewInterface();
const std::vector<TypeInterface>& saveInterface();
const std::vector<TypeInterface>& sbwInterface();
const std::vector<TypeInterface>& socialInterface();
const std::vector<TypeInterface>& sndInterface();
const std::vector<TypeInterface>& c2dwInterface();
const std::vector<TypeInterface>& wipeInterface();
const std::vector<TypeInterface>& scnInterface();

// Declarations of raw-pointer classes (size 8, no fields) by type, in registration order.
using Imports = std::vector<std::pair<std::string, std::vector<std::string>>>;

const Imports& nobjImports();     // the 74 of "NObj"
const Imports& moduleImports();   // the pedestal sensor, then "Module.Script"
const Imports& guiImports();      // the 79 of "Module.Gui"
const Imports& mapdataImports();  // "Mapdata.PlacementData"

}  // namespace gametest
