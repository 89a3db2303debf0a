#pragma once

namespace browse {

// Hands a UTF-8 address to the system browser and returns at once; nothing comes back.
void openUrl(const char* address);

}  // namespace browse
