#pragma once

#include <filesystem>
#include <string>

namespace talatest {

// Makes a fresh folder "<prefix>-XXXXXX" in the system's temporary folder and answers its path; the
// caller removes it. A folder that cannot be made fails the test at once (the run would otherwise write
// into whatever an empty path means).
std::filesystem::path makeTempDir(const std::string& prefix);

}  // namespace talatest
