/*
 * Keeps user defaults in memory as an ordered list of name/text pairs, loaded from an XML file in
 * the writable path whose root element holds one child element per key. getInstance creates the
 * shared instance lazily and loads it. Each set rewrites the whole file through
 * writeFileAtomically, and flush writes again only after a failed write. A file that does not
 * parse, or has another root name, is renamed aside so that later loads start empty. An entry
 * whose text is not valid base64 is dropped after a copy of the file is kept.
 */
#include "base/CCUserDefault.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/CCConsole.h"
#include "base/base64.h"
#include "platform/CCAtomicFile.h"
#include "platform/CCFileUtils.h"

namespace cocos2d {

namespace {

constexpr const char* kRootName = "userDefaultRoot";

std::unique_ptr<UserDefault> s_sharedUserDefault;

bool pathExists(const std::string& path) {
  struct stat info;
  // lstat does not follow symlinks, so a dangling link counts as taken.
  return ::lstat(path.c_str(), &info) == 0;
}

bool isNameStart(unsigned char c) {
  // Bytes from 0x80 up are accepted unchecked, which lets UTF-8 multibyte names through.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isXmlName(const char* key) {
  // A null or empty key is refused, because '\0' fails isNameStart. Examples: "2x" is refused,
  // "a-1.b" is accepted.
  if (key == nullptr || !isNameStart(static_cast<unsigned char>(key[0]))) return false;
  for (const char* p = key + 1; *p != '\0'; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (!isNameStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  }
  return true;
}

// The first free name of "<path>.damaged", "<path>.damaged.1", ...
std::string damagedCopyPath(const std::string& path) {
  std::string candidate = path + ".damaged";
  // Example: when "<path>.damaged" and "<path>.damaged.1" exist, "<path>.damaged.2" is returned.
  for (int n = 1; pathExists(candidate); ++n) candidate = path + ".damaged." + std::to_string(n);
  return candidate;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
  if (!s_sharedUserDefault) {
    s_sharedUserDefault.reset(new UserDefault(getXMLFilePath()));
    s_sharedUserDefault->load();
  }
  return s_sharedUserDefault.get();
}

void UserDefault::destroyInstance() {
  s_sharedUserDefault.reset();
}

std::string UserDefault::getXMLFilePath() {
  return FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
}

UserDefault::UserDefault(std::string path) : _path(std::move(path)) {}

void UserDefault::load() {
  // A missing file leaves the store empty, and nothing is written until the first save.
  if (!pathExists(_path)) return;
  Data data = FileUtils::getInstance()->getDataFromFile(_path);
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = nullptr;
  if (document.Parse(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize())) ==
      tinyxml2::XML_SUCCESS)
    root = document.RootElement();
  if (root == nullptr || std::strcmp(root->Name(), kRootName) != 0) {
    // Moved, not copied: the next start must not find it again.
    std::string aside = damagedCopyPath(_path);
    if (::rename(_path.c_str(), aside.c_str()) == 0) {
      log("UserDefault: %s is not a readable user defaults file; kept as %s", _path.c_str(), aside.c_str());
    } else {
      log("UserDefault: %s is not a readable user defaults file and cannot be moved aside: %s", _path.c_str(),
          std::strerror(errno));
    }
    return;
  }
  // Elements with duplicate names are all kept, and find returns the first one.
  for (const auto* element = root->FirstChildElement(); element != nullptr;
       element = element->NextSiblingElement()) {
    const char* text = element->GetText();
    // An element with no text is stored as an empty string, which getDataForKey reads as missing.
    _entries.emplace_back(element->Name(), text != nullptr ? text : "");
  }
}

std::string* UserDefault::find(const std::string& key) {
  for (auto& [name, text] : _entries)
    if (name == key) return &text;
  return nullptr;
}

Data UserDefault::getDataForKey(const char* key, const Data& defaultValue) {
  const std::string* text = key != nullptr ? find(key) : nullptr;
  // Empty text means the default. Storing empty Data encodes to an empty string, so it reads back
  // as defaultValue.
  if (text == nullptr || text->empty()) return defaultValue;
  std::vector<unsigned char> bytes;
  if (!base64Decode(*text, bytes)) {
    // The copy must be taken before save overwrites the file. The erase then drops every entry
    // with this name, not only the first.
    keepDamagedCopy(key);
    std::erase_if(_entries, [key](const auto& entry) { return entry.first == key; });
    save();
    return defaultValue;
  }
  Data data;
  data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
  return data;
}

void UserDefault::setDataForKey(const char* key, const Data& value) {
  // Keys become element names on save, so a key that is not a valid XML name is refused here.
  // Lookups in getDataForKey are not validated.
  if (!isXmlName(key)) {
    log("UserDefault: refused the key \"%s\": not an XML name", key != nullptr ? key : "(null)");
    return;
  }
  std::string text =
      base64Encode(value.getBytes(), value.isNull() ? 0 : static_cast<size_t>(value.getSize()));
  if (std::string* stored = find(key)) {
    *stored = std::move(text);
  } else {
    _entries.emplace_back(key, std::move(text));
  }
  // Every set writes the file at once. On failure, _dirty stays true for flush.
  save();
}

void UserDefault::flush() {
  if (_dirty) save();
}

bool UserDefault::save() {
  tinyxml2::XMLDocument document;
  document.InsertEndChild(document.NewDeclaration());
  auto* root = document.NewElement(kRootName);
  document.InsertEndChild(root);
  for (const auto& [name, text] : _entries) root->InsertNewChildElement(name.c_str())->SetText(text.c_str());
  tinyxml2::XMLPrinter printer;
  document.Print(&printer);
  // tinyxml2 counts the terminating NUL in CStrSize, hence the -1.
  _dirty = !writeFileAtomically(
      _path, std::string_view(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1)));
  return !_dirty;
}

// Copies the file as it is on disk beside the store before the damaged entry is dropped from it.
void UserDefault::keepDamagedCopy(const char* key) {
  Data data = FileUtils::getInstance()->getDataFromFile(_path);
  std::string aside = damagedCopyPath(_path);
  // When the file cannot be read or the copy cannot be written, only the shorter message is
  // logged. The entry is dropped either way.
  if (!data.isNull() &&
      writeFileAtomically(aside, std::string_view(reinterpret_cast<const char*>(data.getBytes()),
                                                  static_cast<size_t>(data.getSize())))) {
    log("UserDefault: the data under \"%s\" is not valid base64; it reads as missing, %s kept as %s", key,
        _path.c_str(), aside.c_str());
  } else {
    log("UserDefault: the data under \"%s\" is not valid base64; it reads as missing", key);
  }
}

}  // namespace cocos2d
