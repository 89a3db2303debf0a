#pragma once

#include <string>
#include <unordered_set>

#include "base/CCValue.h"
#include "zem/util/NonCopyable.h"

namespace msg {

// The texts of the current language by key, from "message/Message_<language>.plist". One instance,
// owned by the system object, reachable through getInstance while it lives.
class MessageTable : private zem::util::NonCopyable {
public:
  // Loads the language, then registers the instance.
  explicit MessageTable(int language);
  ~MessageTable();

  static MessageTable* getInstance() { return instance_; }

  // The table file of a save-record language (0 English ... 8 Korean); English for any other.
  static const char* fileName(int language);
  // Replaces the whole table with the language's file; an unreadable file leaves it empty.
  void load(int language);
  // The text under `key` (numbers and booleans in their text form); "" for a key the table lacks,
  // logged once per key.
  std::string getString(const std::string& key) const;

private:
  inline static MessageTable* instance_ = nullptr;

  cocos2d::ValueMap table_;
  mutable std::unordered_set<std::string> missingLogged_;
};

}  // namespace msg
