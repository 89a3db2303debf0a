#pragma once

#include <string>

namespace c2dw {

// The save manager's language code ("EN", "FR", empty for Japanese); null while there is no save
// manager, when layouts are loaded under their plain names.
const char* currentLangCode();

// The message table's text for `key`; empty while there is no message table.
std::string messageText(const char* key);

}  // namespace c2dw
