#pragma once

// The "B2dw" and "Module.Attack" script interfaces, type by type in registration order.

#include <vector>

#include "support/iface/TypeInterface.h"

namespace gametest {

const std::vector<TypeInterface>& b2dwInterface();
const std::vector<TypeInterface>& moduleAttackInterface();

}  // namespace gametest
