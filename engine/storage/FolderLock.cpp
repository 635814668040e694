#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace eng::storage {

FolderLock::State FolderLock::acquire(const std::string& folder) {
  release();
  const std::string path = (std::filesystem::path(folder) / "settings.lock").string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file left by an earlier run in a folder that has since become read-only still locks.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return State::Unavailable;
#ifdef __EMSCRIPTEN__
  // A browser tab runs one game; there is no other process to keep out.
  fd_ = fd;
  return State::Held;
#else
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
  }
  fd_ = fd;
  return State::Held;
#endif
}

void FolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

}  // namespace eng::storage
