#include "engine/storage/LogMerger.h"

#include <sqlite3.h>

namespace eng::storage {

namespace {

void merge(const std::string& path) {
  sqlite3* db = nullptr;
  // A connection finds the file in WAL mode only once it has read something; a merge before that
  // merges nothing. Off the frame loop, waiting out the game's own commits is fine.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_busy_timeout(db, 2000) == SQLITE_OK &&
      sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Not the last connection to the file: closing leaves the log and its index in place.
  sqlite3_close_v2(db);
}

}  // namespace

bool LogMerger::start(const std::string& path) {
  if (running()) return false;
  wait();  // a finished thread still needs joining
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  merge(path);
  finished_->fetch_add(1, std::memory_order_acq_rel);
#else
  done_->store(false, std::memory_order_release);
  thread_ = std::thread([path, done = done_, finished = finished_] {
    merge(path);
    finished->fetch_add(1, std::memory_order_acq_rel);
    done->store(true, std::memory_order_release);
  });
#endif
  return true;
}

void LogMerger::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace eng::storage
