/*
 * Looks up the save manager's language code and the message table's texts, tolerating a missing
 * manager or table.
 */
#include "c2dw/Language.h"

#include "msg/MessageTable.h"
#include "save/Manager.h"

namespace c2dw {

const char* currentLangCode() {
  const save::Manager* manager = save::Manager::getInstance();
  return manager ? manager->langCode() : nullptr;
}

std::string messageText(const char* key) {
  const msg::MessageTable* table = msg::MessageTable::getInstance();
  // A null key is looked up as the empty string.
  return table ? table->getString(key ? key : "") : std::string();
}

}  // namespace c2dw
