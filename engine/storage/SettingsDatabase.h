#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::storage {

// One saved value: a 32-bit integer or a text, whichever was written last.
struct StoredValue {
  bool isInt = true;
  int32_t number = 0;
  std::string text;

  static StoredValue ofInt(int32_t v) { return {true, v, {}}; }
  static StoredValue ofText(std::string t) { return {false, 0, std::move(t)}; }
  bool operator==(const StoredValue&) const = default;
};

using StoredRows = std::map<std::string, StoredValue>;

// Why a database could not be used, and whether the file itself is to blame.
struct OpenFailure {
  enum class Kind {
    Damaged,      // not a database, damaged pages, a table of another shape
    Full,         // no space left for the log or the index
    ReadOnly,     // the folder, the file or the file system refuses writes
    Busy,         // another program holds a lock
    Unavailable,  // any other error (I/O, permissions, out of memory)
  };
  Kind kind = Kind::Unavailable;
  std::string reason;
};

// What a SQLite result code says about the file: only damage may lead to setting it aside.
OpenFailure::Kind classify(int code);

// An open settings database with its two prepared statements.
class SettingsDatabase {
 public:
  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // Opens path for reading and writing, checks it and reads every row into rows. Without rows, a
  // file already read once is opened for writing only: no check, nothing read (a quick retry).
  // Null (with failure filled in) when it cannot be used as it is.
  static std::unique_ptr<SettingsDatabase> open(const std::string& path, StoredRows* rows,
                                                OpenFailure& failure);

  // Writes the rows in one transaction (a single row is its own statement). Returns the SQLite
  // result: SQLITE_OK when every row is committed, else nothing of them is.
  int write(const StoredRows& rows);
  // Merges the log into the main file and empties it; SQLITE_BUSY while others read or write.
  int checkpoint();
  // How long a write waits for another program's lock (0: not at all).
  void setWaitMs(int ms);
  bool readOnly() const;
  // Pages in the write-ahead log after the last commit (0 without one).
  int logPages() const { return logPages_; }
  // What the last failed write or checkpoint said.
  const std::string& lastError() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  SettingsDatabase() = default;
  static int onCommit(void* self, sqlite3* db, const char* name, int pages);
  bool prepare();
  int upsert(const std::string& key, const StoredValue& value);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  std::string path_;
  std::string error_;
  int logPages_ = 0;
};

// Reads every row of a database without writing anything beside it, for a file that cannot be
// opened for writing (a read-only folder, a full disk, a folder used by another game).
// Returns the SQLite result; rows holds what was read.
int readRowsReadOnly(const std::string& path, StoredRows& rows, std::string& error);

// Reads every row that can still be read out of a damaged database, walking the keys from both
// ends so that one bad page loses only the rows on it.
StoredRows salvageRows(const std::string& path);

}  // namespace eng::storage
