#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/FolderLock.h"
#include "engine/storage/LogMerger.h"
#include "engine/storage/SettingsDatabase.h"

namespace eng {

namespace storage {
class CompanionKeeper;
}

// A persistent key-value store for the player's state: one SQLite database file ("settings.db") in
// a data folder, which serves one running game (a second game on the same folder reads it but
// saves nothing). Every write is its own committed transaction, on disk when the call returns.
//
// Never blocks the frame: the store keeps every value in memory and reads answer from there, so a
// read always sees the last write (saved or not). A write that cannot reach the disk at once (a
// lock held by another program, a full disk, a read-only folder) waits in memory and is retried,
// all waiting writes together in one transaction so that the file only ever holds a state the game
// was in; saveProblem() tells the player meanwhile. close() at exit and checkpoint() when sent to
// the background merge the log into settings.db, so that file alone is a complete backup.
//
// Kinds: each key holds either a 32-bit integer or a text, whichever was written last. Reading a
// key through the other kind's getter returns that getter's absent value (0 or "") and logs one
// line per key, the same as a key that is not there; hasKey() is true for both kinds. Nothing is
// converted behind the caller's back, so a text "12" never turns into the number 12 by accident.
//
// Bad files never stop the game and never lose what can still be read: a database that fails its
// checks has every readable row copied into a fresh store before it is renamed aside
// (settings.db.corrupt-<UTC time>, with its -wal/-journal/-shm files; nothing is deleted). A full
// or read-only disk is not damage: the file stays, its values are read, and writes wait.
class SettingsStore {
 public:
  enum class ValueKind { Absent, Int, String };

  struct Entry {
    std::string key;
    ValueKind kind;
    std::string text;  // the value as text; integers in plain decimal
  };

  // Opens (creating when needed) dataDir/settings.db. An empty dataDir gives an in-memory store.
  // Never throws; see the class comment for the fallbacks.
  explicit SettingsStore(const std::string& dataDir);
  ~SettingsStore();  // close()
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The process-wide store. open() (re)targets it at dataDir and returns it; references obtained
  // earlier stay valid and see the new database. instance() before any open() gives an in-memory
  // store (with a log line), so stray early reads cannot touch a real save.
  static SettingsStore& open(const std::string& dataDir);
  static SettingsStore& instance();

  // The platform's per-user folder for organisation/application (created when missing), with a
  // trailing separator; "" when the platform has none.
  static std::string defaultDataDir(const std::string& organisation, const std::string& application);

  int32_t getInt(const std::string& key);  // 0 when absent or not an integer
  void setInt(const std::string& key, int32_t value);
  bool hasKey(const std::string& key);
  std::string getString(const std::string& key);  // "" when absent or not a text
  void setString(const std::string& key, const std::string& text);
  // Adds delta to an integer balance, stopping at the 32-bit limits instead of wrapping, and
  // returns the new value. A key holding a text is not a number: the text is logged and kept under
  // the side key "<key>.unreadable" (or "<key>.unreadable2", ...), and the balance restarts from 0.
  int32_t addInt(const std::string& key, int32_t delta);

  ValueKind kindOf(const std::string& key);
  // Every key, sorted by key, with its value as text (for state dumps).
  std::vector<std::pair<std::string, std::string>> allEntries();
  std::vector<Entry> allTypedEntries();

  // Once a frame: retries waiting writes when their time has come. Cheap when nothing waits.
  void pump();
  // Writes what waits and merges the log into settings.db, without waiting for locks.
  void checkpoint();
  // At exit: writes what waits (waiting briefly for a lock), merges the log, closes the file and
  // lets go of the folder. The values stay readable; later writes are kept in memory only.
  void close();

  // A short text for the player while progress is not reaching the disk; "" while it is.
  std::string saveProblem() const;
  // Writes made but not yet on disk.
  size_t unsavedCount() const;

  // Full path of the database file; "" when there is none to write to (in memory, or a folder that
  // another game is using).
  std::string databasePath() const;
  bool isInMemory() const;

  // How long a failed write waits before the next attempt.
  static constexpr std::chrono::milliseconds kRetryInterval{250};
  // How long before a file that could not be opened for writing is tried again.
  static constexpr std::chrono::milliseconds kReopenInterval{2000};
  // Log size (in 4 KiB pages) at which it is merged into the file in the background.
  static constexpr int kMergeAtPages = 256;

 private:
  using Clock = std::chrono::steady_clock;
  struct MemoryTag {};
  SettingsStore(const std::string&, MemoryTag);  // in memory, without the log line

  void reopen(const std::string& dataDir);
  void openFolder(const std::string& dataDir);
  void openDamaged(const std::string& path, const std::string& reason, storage::CompanionKeeper& companions);
  void closeLocked(int lockWaitMs);
  void putLocked(const std::string& key, storage::StoredValue value);
  void saveLocked();
  bool reopenForWriting();
  void setProblem(const std::string& problem, const std::string& logDetail);
  const storage::StoredValue* findLocked(const std::string& key, ValueKind wanted);
  void warnKindMismatch(const std::string& key, ValueKind stored, ValueKind wanted);

  mutable std::mutex mutex_;
  storage::StoredRows values_;   // everything the game holds, saved or not
  storage::StoredRows unsaved_;  // the latest value of each key written since the last commit
  std::unique_ptr<storage::SettingsDatabase> db_;
  storage::FolderLock lock_;
  storage::LogMerger merger_;
  storage::FolderLock::State lockState_ = storage::FolderLock::State::Unavailable;
  std::string path_;        // the database file this store saves to; "" when none
  bool retryOpen_ = false;  // whether a file that could not be opened for writing may be tried again
  bool closed_ = false;     // after close(): nothing more reaches the disk
  std::string problem_;     // shown to the player; "" while saving works
  Clock::time_point nextAttempt_{};
  std::vector<std::string> mismatchWarned_;  // keys already reported, to keep the log readable
};

}  // namespace eng
