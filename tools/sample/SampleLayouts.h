#pragma once

#include <string>

namespace sample {

// Writes the layouts of the sample set under `res`; false when a file cannot be written.
bool writeLayouts(const std::string& res);

}  // namespace sample
