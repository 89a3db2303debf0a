/*
 * Replaces a file so that a crash leaves either the old version or the new one, never a partial
 * mix. writeAll pushes the bytes into a temporary file, and writeFileAtomically syncs, closes and
 * renames that file over the target. syncFolderOf then syncs the containing folder so the rename
 * itself reaches the disk.
 */
#include "platform/CCAtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/CCConsole.h"

namespace cocos2d {

namespace {

bool writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(fd, contents.data(), contents.size());
    // A write interrupted by a signal before any byte is retried, and a short write loops on the
    // remaining bytes.
    if (written < 0 && errno == EINTR) continue;
    // Zero is treated as failure, so a descriptor that accepts nothing ends the loop instead of
    // spinning.
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

void syncFolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view contents) {
  const std::string temporary = path + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("cannot write %s: %s", temporary.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
  // errno is saved before close, which may overwrite it, so the log names the first failure.
  int error = errno;
  // close runs even after a failed write, so the descriptor is always released.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    log("cannot save %s: %s", path.c_str(), std::strerror(error));
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolderOf(path);
  return true;
}

}  // namespace cocos2d
