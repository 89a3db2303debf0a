#include "browse/Handle.h"

#include <string>

#include "browse/OpenUrl.h"
#include "msg/MessageTable.h"

namespace browse {

// With no message table, openUrl gets "". Otherwise the returned string lives until the end of the
// full expression, so its c_str stays valid during openUrl.
void Handle::requestOfficialHp() {
  const msg::MessageTable* table = msg::MessageTable::getInstance();
  openUrl(table ? table->getString("Support_Url").c_str() : "");
}

void Handle::requestUrl(const char* address) {
  openUrl(address);
}

// Allocates with new; Delete is the matching free.
Handle* Handle::New() {
  return new Handle();
}

void Handle::Delete(Handle* handle) {
  delete handle;
}

}  // namespace browse
