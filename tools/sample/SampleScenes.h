#pragma once

#include <cstdint>
#include <vector>

namespace sample {

// "tala/Default.bin": the scenes "Logo", "Title" and "Stage".
std::vector<std::uint8_t> sceneArchive();

}  // namespace sample
