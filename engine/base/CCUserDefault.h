#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/CCData.h"

namespace cocos2d {

// The per-user key/value store: one XML file, "UserDefault.xml" in the writable folder, with one
// element per key holding the value's text (binary data as base64). Every change rewrites the
// file at once, atomically: a crash mid-save leaves the previous file whole.
//
// A file that cannot be parsed, or an entry whose base64 is invalid or cut short, reads as missing
// (with a log line). The damaged file is kept beside the store as "UserDefault.xml.damaged" (or
// ".damaged.N"): an unreadable file is moved there, a damaged entry is dropped from the store
// after a copy of the file is made.
class UserDefault {
 public:
  static UserDefault* getInstance();
  static void destroyInstance();
  static std::string getXMLFilePath();

  // The stored bytes, or `defaultValue` when the key is absent, empty or damaged.
  Data getDataForKey(const char* key, const Data& defaultValue = Data::Null);
  // Keys must be XML names (letters, digits, "_", "-", ".", ":"; not starting with a digit,
  // "-" or "."); other keys are refused with a log line since they would corrupt the file.
  void setDataForKey(const char* key, const Data& value);
  // Retries a save that failed; every successful change is already on disk.
  void flush();

 private:
  explicit UserDefault(std::string path);
  void load();
  bool save();
  void keepDamagedCopy(const char* key);
  std::string* find(const std::string& key);

  std::string _path;
  std::vector<std::pair<std::string, std::string>> _entries;  // file order; the first of a name wins
  bool _dirty = false;                                        // the last save failed
};

}  // namespace cocos2d
