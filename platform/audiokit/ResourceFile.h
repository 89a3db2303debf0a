#pragma once

#include <string>

#include "audiokit/CkPathType.h"

namespace audiokit {

// The file a kit path names: as given for the file system, through the engine's search paths for
// resources. Empty, with a log line, when there is none.
std::string resolvePath(const char* path, CkPathType pathType);

}  // namespace audiokit
