/*
 * Makes a uniquely named folder in the system temporary folder with mkdtemp, which rewrites the
 * trailing XXXXXX in place, so the edited pattern is the path returned.
 */
#include "support/files/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace talatest {

std::filesystem::path makeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
  return pattern;
}

}  // namespace talatest
