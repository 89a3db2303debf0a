#pragma once

namespace cocos2d::utils {

// The engine's text-to-number reading: std::atof after cutting the text 7 digits past the first
// '.', so "0.123456789" reads as 0.1234567. Null reads as 0.
double atof(const char* text);

}  // namespace cocos2d::utils
