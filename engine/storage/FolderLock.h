#pragma once
#include <string>

namespace eng::storage {

// An advisory lock on a data folder ("settings.lock" inside it), so that one folder serves one
// running game. The lock goes with the process: a crash or kill -9 releases it.
class FolderLock {
 public:
  enum class State { Held, HeldByOther, Unavailable };

  FolderLock() = default;
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock without waiting. Unavailable: no lock file can be made or locked there (a
  // read-only folder); nothing can be written there either.
  State acquire(const std::string& folder);
  void release();

 private:
  int fd_ = -1;
};

}  // namespace eng::storage
