/*
 * Resolves resource names against an ordered search-path list, reads files whole, and picks the
 * per-user writable folder. getInstance creates the shared instance on first use. setSearchPaths
 * and setDefaultResourceRootPath rebuild _searchPathArray from _originalSearchPaths.
 * fullPathForFilename walks that array in order and remembers each hit in _fullPathCache. The
 * getDataFromFile, getStringFromFile and getValueMapFromFile readers all go through
 * fullPathForFilename and readWholeFile. getWritablePath derives its default once from the
 * environment and the executable's name.
 */
#include "platform/CCFileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/CCConsole.h"
#include "platform/CCPlistReader.h"

namespace cocos2d {

namespace {

std::unique_ptr<FileUtils> s_sharedFileUtils;

std::string withTrailingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string executablePath() {
  char buffer[4096];
  // readlink does not add a terminator, so the returned length marks the string's end. A failure
  // gives "", and the constructor's root then becomes "Resources/" relative to the working
  // directory.
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// mkdir -p; true when the folder exists afterwards.
bool makeDirectories(const std::string& path) {
  // The search starts at 1 so a leading slash yields no empty first prefix. For "/a/b/" it tries
  // "/a", then "/a/b", then (at npos) the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    // EEXIST is not an error, so parents that already exist are passed over; the final stat
    // decides the result.
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string defaultWritablePath() {
  std::string base;
  // XDG_DATA_HOME counts only when absolute. Otherwise HOME is used, then the password database,
  // then /tmp.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      const passwd* user = ::getpwuid(::getuid());
      home = user != nullptr ? user->pw_dir : "/tmp";
    }
    base = std::string(home) + "/.local/share";
  }
  std::string program = executablePath();
  // With no slash, npos + 1 wraps to 0 and the whole name is kept; an empty name falls back to
  // "cocos2d".
  program = program.substr(program.find_last_of('/') + 1);
  return withTrailingSlash(base) + (program.empty() ? "cocos2d" : program) + "/";
}

// Reads a whole regular file into a malloc'ed buffer; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, Data& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // One byte past st_size lets an unchanged file reach EOF without a realloc. A file reporting
  // size 0 still gets one byte and grows by doubling: 1, 2, 4 and so on.
  size_t capacity = ok ? static_cast<size_t>(info.st_size) + 1 : 0;
  auto* bytes = static_cast<unsigned char*>(ok ? std::malloc(capacity) : nullptr);
  size_t size = 0;
  while (bytes != nullptr) {
    if (size == capacity) {
      capacity *= 2;
      auto* grown = static_cast<unsigned char*>(std::realloc(bytes, capacity));
      // A failed realloc leaves the old buffer valid, and it is freed after the loop.
      if (grown == nullptr) break;
      bytes = grown;
    }
    ssize_t got = ::read(fd, bytes + size, capacity - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    if (got == 0) {
      ::close(fd);
      // At end of file, ownership of the malloc'ed buffer passes to out.
      out.fastSet(bytes, static_cast<ssize_t>(size));
      return true;
    }
    size += static_cast<size_t>(got);
  }
  std::free(bytes);
  ::close(fd);
  return false;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  // Created lazily. After destroyInstance, the next call builds a fresh instance with the default
  // root and paths.
  if (!s_sharedFileUtils) s_sharedFileUtils.reset(new FileUtils());
  return s_sharedFileUtils.get();
}

void FileUtils::destroyInstance() {
  s_sharedFileUtils.reset();
}

FileUtils::FileUtils() {
  std::string exe = executablePath();
  _defaultResRootPath = exe.substr(0, exe.find_last_of('/') + 1) + "Resources/";
  _searchPathArray.push_back(_defaultResRootPath);
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  std::string root = withTrailingSlash(path);
  // Setting the same root does nothing and keeps the cache.
  if (root == _defaultResRootPath) return;
  _defaultResRootPath = root;
  // Replays the last given list under the new root, which also clears the cache.
  setSearchPaths(_originalSearchPaths);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
  _originalSearchPaths = searchPaths;
  _fullPathCache.clear();
  _searchPathArray.clear();
  bool hasRoot = false;
  for (const std::string& path : searchPaths) {
    // For example, root "/g/Resources/" and "fonts" give "/g/Resources/fonts/". An entry of ""
    // gives the root itself, so the root is not appended again.
    std::string full = withTrailingSlash((isAbsolutePath(path) ? "" : _defaultResRootPath) + path);
    hasRoot = hasRoot || full == _defaultResRootPath;
    _searchPathArray.push_back(std::move(full));
  }
  // The root goes last, so it is searched after every given path.
  if (!hasRoot) _searchPathArray.push_back(_defaultResRootPath);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  // No duplicate check and no cache clear: a name already resolved keeps its old path until
  // purgeCachedEntries.
  std::string full = withTrailingSlash((isAbsolutePath(path) ? "" : _defaultResRootPath) + path);
  if (front) {
    _originalSearchPaths.insert(_originalSearchPaths.begin(), path);
    _searchPathArray.insert(_searchPathArray.begin(), std::move(full));
  } else {
    _originalSearchPaths.push_back(path);
    _searchPathArray.push_back(std::move(full));
  }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return "";
  // Absolute names are neither checked nor cached.
  if (isAbsolutePath(filename)) return filename;
  // A cache hit skips the filesystem, so a file deleted after its lookup still resolves.
  if (auto cached = _fullPathCache.find(filename); cached != _fullPathCache.end()) return cached->second;
  for (const std::string& searchPath : _searchPathArray) {
    std::string candidate = searchPath + filename;
    if (isRegularFile(candidate)) {
      _fullPathCache.emplace(filename, candidate);
      return candidate;
    }
  }
  // Misses are not cached, so each lookup of a missing name scans every search path again.
  if (_popupNotify) log("fullPathForFilename: No file found at %s. Possible missing file.", filename.c_str());
  return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
  // Checked directly, because fullPathForFilename returns absolute names unchecked.
  if (isAbsolutePath(filename)) return isRegularFile(filename);
  return !fullPathForFilename(filename).empty();
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
  Data data;
  if (filename.empty()) return data;
  std::string path = fullPathForFilename(filename);
  if (path.empty()) return data;
  if (!readWholeFile(path, data)) log("Get data from file %s failed", filename.c_str());
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  Data data = getDataFromFile(filename);
  if (data.isNull()) return "";
  return std::string(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
  Data data = getDataFromFile(filename);
  if (data.isNull()) return {};
  return readPlistValueMap(reinterpret_cast<const char*>(data.getBytes()),
                           static_cast<size_t>(data.getSize()), filename);
}

std::string FileUtils::getWritablePath() const {
  // The default is computed once and kept, but the folder is created (or re-checked) on every
  // call.
  if (_writablePath.empty()) _writablePath = defaultWritablePath();
  if (!makeDirectories(_writablePath))
    log("cannot create the writable folder %s: %s", _writablePath.c_str(), std::strerror(errno));
  return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
  // Nothing is created here; the next getWritablePath makes the folder.
  _writablePath = withTrailingSlash(path);
}

}  // namespace cocos2d
