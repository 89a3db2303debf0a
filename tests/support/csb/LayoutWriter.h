#pragma once

#include "support/csb/Layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace csbsupport {

/** The layout as ".csb" bytes in the engine's schema (FlatBuffers, no file identifier). */
std::vector<std::uint8_t> writeLayout(const Layout& layout);

/** Writes the layout to `path`; false when the file cannot be written. */
bool saveLayout(const Layout& layout, const std::string& path);

}  // namespace csbsupport
