#pragma once

#include <string>

namespace sample {

// The sound bank with the nine sounds the program plays by name and the scenes' sounds, one music
// stream, the nine message tables and the play kit's configuration, under `res`. False when a file
// cannot be written.
bool writeSounds(const std::string& res);
bool writeMessages(const std::string& res);
bool writePlayConfig(const std::string& res);

}  // namespace sample
