#pragma once

#include <string>
#include <string_view>

namespace desktop {

// `text` as it can be shown on a terminal: bytes outside printable ASCII as \xNN.
std::string printable(std::string_view text);

}  // namespace desktop
