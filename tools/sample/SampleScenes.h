#pragma once

#include <cstdint>
#include <vector>

namespace sample {

// "tala/Default.bin": the scenes "Logo" and "Title".
std::vector<std::uint8_t> sceneArchive();

}  // namespace sample
