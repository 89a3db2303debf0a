#pragma once

#include <cstddef>
#include <string>

#include "base/CCValue.h"

namespace cocos2d {

// Reads an XML property list whose top value is a dictionary. <string>, <integer> (int),
// <real> (double), <true/>, <false/>, <dict> and <array> become values; <date> and <data> are
// left out (their key is absent). A document that is not well formed, not an XML plist (a binary
// one, say) or has no dictionary at its top gives an empty map and a log line naming `source`.
ValueMap readPlistValueMap(const char* bytes, size_t size, const std::string& source);

}  // namespace cocos2d
