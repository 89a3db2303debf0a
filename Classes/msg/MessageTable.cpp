/*
 * Loads one language's plist into a ValueMap and publishes the object through a static pointer
 * while the instance lives; lookups answer copies of the texts.
 */
#include "msg/MessageTable.h"

#include "base/CCConsole.h"
#include "platform/CCFileUtils.h"

namespace msg {

MessageTable::MessageTable(int language) {
  load(language);
  instance_ = this;
}

MessageTable::~MessageTable() {
  instance_ = nullptr;
}

const char* MessageTable::fileName(int language) {
  static const char* const kFiles[] = {
      "message/Message_en.plist", "message/Message_fr.plist", "message/Message_it.plist",
      "message/Message_gr.plist", "message/Message_sp.plist", "message/Message_ja.plist",
      "message/Message_sc.plist", "message/Message_tc.plist", "message/Message_kr.plist",
  };
  constexpr int kCount = static_cast<int>(sizeof kFiles / sizeof kFiles[0]);
  // An out-of-range language, such as 9 or -1, falls back to index 0.
  return kFiles[language >= 0 && language < kCount ? language : 0];
}

void MessageTable::load(int language) {
  table_ = cocos2d::FileUtils::getInstance()->getValueMapFromFile(fileName(language));
  // Clearing the logged keys lets a key that is missing in the new language be reported again.
  missingLogged_.clear();
}

std::string MessageTable::getString(const std::string& key) const {
  auto it = table_.find(key);
  if (it != table_.end()) return it->second.asString();
  if (missingLogged_.insert(key).second) cocos2d::log("Message table: no text for key \"%s\"", key.c_str());
  return std::string();
}

}  // namespace msg
