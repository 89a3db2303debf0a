#pragma once

#include <string>
#include <string_view>

namespace desktop {

// `text` as an error message shows a value from the command line or an input file: in single quotes, so
// that where it starts and ends shows (spaces included), with a backslash as \\, a single quote as \' and
// every byte outside printable ASCII as \xNN, so that any value reads back unambiguously.
std::string printable(std::string_view text);

}  // namespace desktop
