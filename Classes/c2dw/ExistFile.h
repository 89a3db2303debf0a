#pragma once

namespace c2dw {

// Whether "directory/name" exists (the "/" is written also for an empty directory), asked with the
// engine's missing-file notice off.
bool isExistFile(const char* directory, const char* name);

// Whether the path exists, asked with the missing-file notice off.
bool isExistPath(const char* path);

}  // namespace c2dw
