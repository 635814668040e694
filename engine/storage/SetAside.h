#pragma once
#include <string>
#include <vector>

namespace eng::storage {

// SQLite removes a -wal or -journal it cannot use while it opens or closes a database, so a damaged
// file would lose its companions before we could set them aside. A hard link (or a copy) taken
// before the first open keeps them; they are dropped again when the keeper goes.
class CompanionKeeper {
 public:
  explicit CompanionKeeper(const std::string& path);
  ~CompanionKeeper();
  CompanionKeeper(const CompanionKeeper&) = delete;
  CompanionKeeper& operator=(const CompanionKeeper&) = delete;

  // Moves the companions (the live file if SQLite left it, else the kept one) beside `target`.
  bool moveTo(const std::string& target);

 private:
  std::string path_;
  std::vector<std::string> found_;  // companions there before the first open
  std::vector<std::string> kept_;
};

// Renames a damaged database and its companion files to <path>.corrupt-<UTC time>[-n]; nothing is
// deleted. Returns the new name, or "" when the files could not all be moved.
std::string moveAside(const std::string& path, CompanionKeeper& companions);

}  // namespace eng::storage
