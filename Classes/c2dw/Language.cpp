#include "c2dw/Language.h"

namespace c2dw {

// No save manager or message table is built yet: layouts load under their plain names and texts by key
// are empty.
const char* currentLangCode() { return nullptr; }

std::string messageText(const char* /*key*/) { return {}; }

}  // namespace c2dw
