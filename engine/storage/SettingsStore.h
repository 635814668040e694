#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
struct SettingsConnection;
}

// A persistent key-value store for the player's state: one SQLite database file
// ("settings.db") in a data folder. Every write is its own committed transaction;
// every read goes to the database (nothing is cached), so a value written anywhere
// is seen by the next read everywhere.
//
// Kinds: each key holds either a 32-bit integer or a text, whichever was written
// last. Reading a key through the other kind's getter returns that getter's absent
// value (0 or "") and logs one line per key, the same as a key that is not there;
// hasKey() is true for both kinds. Nothing is converted behind the caller's back,
// so a text "12" never turns into the number 12 by accident.
//
// Bad files never stop the game: a database that cannot be opened or fails its
// integrity check is renamed aside (settings.db.corrupt-<UTC time>, together with
// its -wal/-journal/-shm files; nothing is deleted) and a fresh store is created.
// If no file store can be made at all, the store lives in memory for this run.
class SettingsStore {
 public:
  enum class ValueKind { Absent, Int, String };

  struct Entry {
    std::string key;
    ValueKind kind;
    std::string text;  // the value as text; integers in plain decimal
  };

  // Opens (creating when needed) dataDir/settings.db. An empty dataDir gives an
  // in-memory store. Never throws; see the class comment for the fallbacks.
  explicit SettingsStore(const std::string& dataDir);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The process-wide store. open() (re)targets it at dataDir and returns it;
  // references obtained earlier stay valid and see the new database.
  // instance() before any open() gives an in-memory store (with a log line),
  // so stray early reads cannot touch a real save.
  static SettingsStore& open(const std::string& dataDir);
  static SettingsStore& instance();

  // The platform's per-user folder for organisation/application (created when
  // missing), with a trailing separator; "" when the platform has none.
  static std::string defaultDataDir(const std::string& organisation, const std::string& application);

  int32_t getInt(const std::string& key);  // 0 when absent or not an integer
  void setInt(const std::string& key, int32_t value);
  bool hasKey(const std::string& key);
  std::string getString(const std::string& key);  // "" when absent or not a text
  void setString(const std::string& key, const std::string& text);

  ValueKind kindOf(const std::string& key);
  // Every key, sorted by key, with its value as text (for state dumps).
  std::vector<std::pair<std::string, std::string>> allEntries();
  std::vector<Entry> allTypedEntries();

  // Full path of the database file; "" for an in-memory store.
  std::string databasePath() const;
  bool isInMemory() const;

 private:
  struct MemoryTag {};
  SettingsStore(const std::string&, MemoryTag);  // in memory, without the log line

  void reopen(const std::string& dataDir);
  void warnKindMismatch(const std::string& key, ValueKind stored, ValueKind wanted);
  detail::SettingsConnection* connection();  // null only if even memory is unavailable

  mutable std::mutex mutex_;
  std::unique_ptr<detail::SettingsConnection> conn_;
  std::vector<std::string> mismatchWarned_;  // keys already reported, to keep the log readable
};

}  // namespace eng
