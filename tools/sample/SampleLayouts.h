#pragma once

#include <string>

#include "support/csb/Layout.h"

namespace sample {

// A button without images or title text.
csbsupport::ButtonOptions plainButton();
// Writes `layout` to `file` under `res`, making its folders.
bool saveLayoutFile(const std::string& res, const std::string& file, const csbsupport::Layout& layout);

// Writes the layouts of the sample set under `res`; false when a file cannot be written.
bool writeLayouts(const std::string& res);

}  // namespace sample
