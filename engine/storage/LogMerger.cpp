#include "engine/storage/LogMerger.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace eng::storage {

namespace {

// A passive merge skips every page whose newest copy in the log lies past the snapshot of a commit
// still under way, and the merge starts right after a commit, so during a run of pickups it can copy
// nothing of the page that holds the balances. It is tried again, a few milliseconds later each
// time, until the whole log is in the file or `stop` is set.
void mergeWhole(sqlite3* db, const std::atomic<bool>& stop) {
  for (int pause = 1;; pause = std::min(pause * 2, 50)) {
    int logged = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) != SQLITE_OK ||
        copied >= logged || stop.load(std::memory_order_acquire))
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
}

void merge(const std::string& path, const std::atomic<bool>& stop) {
  sqlite3* db = nullptr;
  // A connection finds the file in WAL mode only once it has read something; a merge before that
  // merges nothing. Off the frame loop, waiting out the game's own commits is fine.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_busy_timeout(db, 2000) == SQLITE_OK &&
      sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
    mergeWhole(db, stop);
  // Not the last connection to the file: closing leaves the log and its index in place.
  sqlite3_close_v2(db);
}

}  // namespace

bool LogMerger::start(const std::string& path) {
  if (running()) return false;
  wait();  // a finished thread still needs joining
  stop_->store(false, std::memory_order_release);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // Nothing else writes while this runs: one pass merges the whole log.
  merge(path, *stop_);
  finished_->fetch_add(1, std::memory_order_acq_rel);
#else
  done_->store(false, std::memory_order_release);
  thread_ = std::thread([path, done = done_, finished = finished_, stop = stop_] {
    merge(path, *stop);
    finished->fetch_add(1, std::memory_order_acq_rel);
    done->store(true, std::memory_order_release);
  });
#endif
  return true;
}

void LogMerger::wait() {
  if (!thread_.joinable()) return;
  stop_->store(true, std::memory_order_release);
  thread_.join();
}

}  // namespace eng::storage
