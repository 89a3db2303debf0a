#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/CCData.h"
#include "base/CCValue.h"

namespace cocos2d {

// Finds resource files through an ordered list of search paths under a resource root, reads them,
// and names the per-user writable folder.
class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();

  // The root that relative search paths hang from; "<folder of the executable>/Resources/" at start.
  // Changing it rebuilds the search paths from the ones last given.
  void setDefaultResourceRootPath(const std::string& path);
  const std::string& getDefaultResourceRootPath() const { return _defaultResRootPath; }

  // Relative entries are taken under the root, every entry ends with "/", and the root is
  // appended when missing. Clears the full-path cache.
  void setSearchPaths(const std::vector<std::string>& searchPaths);
  // The same normalisation for one entry; the full-path cache is kept.
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPathArray; }

  // "" for "", an absolute name as it is (unchecked), otherwise the first search path holding a
  // regular file of that name (remembered), or "" when none does.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
  bool isFileExist(const std::string& filename) const;
  void purgeCachedEntries() { _fullPathCache.clear(); }

  // The whole file; a null Data (or "") when it is missing, empty or unreadable.
  Data getDataFromFile(const std::string& filename) const;
  std::string getStringFromFile(const std::string& filename) const;

  // The XML property list's top dictionary; empty when the file is missing or not a readable plist.
  ValueMap getValueMapFromFile(const std::string& filename) const;

  // Where the program may write, ending with "/" and created on first use. The default is
  // $XDG_DATA_HOME/<program>/ (or ~/.local/share/<program>/); tests and the shell may set another.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // Whether a failed lookup is reported in the log.
  void setPopupNotify(bool notify) { _popupNotify = notify; }
  bool isPopupNotify() const { return _popupNotify; }

 private:
  FileUtils();

  std::string _defaultResRootPath;
  std::vector<std::string> _originalSearchPaths;
  std::vector<std::string> _searchPathArray;
  mutable std::unordered_map<std::string, std::string> _fullPathCache;
  mutable std::string _writablePath;
  bool _popupNotify = true;
};

}  // namespace cocos2d
