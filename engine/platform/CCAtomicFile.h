#pragma once

#include <string>
#include <string_view>

namespace cocos2d {

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file or the
// new one: the bytes go to "<path>.tmp", are synced to disk and renamed over `path`, and the
// folder is synced. False (with a log line, the old file untouched) when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view contents);

}  // namespace cocos2d
