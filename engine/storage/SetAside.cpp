#include "engine/storage/SetAside.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace eng::storage {

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps beside a database; they belong to it and move with it.
const char* const kCompanionSuffixes[] = {"-wal", "-journal", "-shm"};

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

}  // namespace

CompanionKeeper::CompanionKeeper(const std::string& path) : path_(path) {
  for (const char* suffix : kCompanionSuffixes)
    if (exists(path_ + suffix)) found_.push_back(suffix);
  for (const char* suffix : {"-wal", "-journal"}) {
    const std::string original = path_ + suffix;
    if (!exists(original)) continue;
    const std::string kept = original + ".precheck";
    std::error_code ec;
    fs::remove(kept, ec);  // a stale one from a run that died here
    fs::create_hard_link(original, kept, ec);
    if (ec) fs::copy_file(original, kept, ec);
    if (!ec) kept_.push_back(suffix);
  }
}

CompanionKeeper::~CompanionKeeper() {
  for (const std::string& suffix : kept_) {
    std::error_code ec;
    fs::remove(path_ + suffix + ".precheck", ec);
  }
}

bool CompanionKeeper::moveTo(const std::string& target) {
  for (const char* suffix : kCompanionSuffixes) {
    const std::string original = path_ + suffix;
    const std::string kept = original + ".precheck";
    const bool wasKept = std::find(kept_.begin(), kept_.end(), suffix) != kept_.end();
    const bool wasThere = std::find(found_.begin(), found_.end(), suffix) != found_.end();
    std::error_code ec;
    if (exists(original) && !wasThere) {
      // Made by our own look at the file, not part of what was found: it must not follow the
      // fresh database either.
      fs::remove(original, ec);
    } else if (exists(original)) {
      // A -wal left behind would be replayed into the fresh database.
      fs::rename(original, target + suffix, ec);
      if (ec) return false;
    } else if (wasKept) {
      fs::rename(kept, target + suffix, ec);
      if (ec) return false;
    }
  }
  return true;
}

std::string moveAside(const std::string& path, CompanionKeeper& companions) {
  std::string target = path + ".corrupt-" + utcStamp();
  for (int n = 2; exists(target); ++n) target = path + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return {};
  if (!companions.moveTo(target)) return {};
  return target;
}

}  // namespace eng::storage
