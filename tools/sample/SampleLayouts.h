#pragma once

#include <string>

#include "support/csb/Layout.h"

namespace sample {

// The font of the sample's texts, a file of the set.
inline constexpr const char* kFont = "fonts/DejaVuSans.ttf";

// A button without images, titled in the sample's font (its file and name), as the editor writes one.
csbsupport::ButtonOptions titledButton(const std::string& title, int fontSize, csbsupport::Rgba colour);
// Writes `layout` to `file` under `res`, making its folders.
bool saveLayoutFile(const std::string& res, const std::string& file, const csbsupport::Layout& layout);

// Writes the layouts of the sample set under `res`; false when a file cannot be written.
bool writeLayouts(const std::string& res);

}  // namespace sample
