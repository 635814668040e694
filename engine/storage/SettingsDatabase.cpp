#include "engine/storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>

namespace eng::storage {

namespace {

// A statement that is finalized however the function using it returns.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// A database handle that is closed however the function using it returns.
struct Handle {
  sqlite3* db = nullptr;
  ~Handle() {
    if (db != nullptr) sqlite3_close_v2(db);
  }
};

// Runs one statement that returns rows of one text column.
int queryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  Statement stmt(db, sql);
  if (!stmt.ok()) return stmt.prepareResult();
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                         : std::string();
}

StoredValue columnValue(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER)
    return StoredValue::ofText(columnText(stmt, column));
  // Only an outside edit can store more than 32 bits; clamp rather than wrap.
  const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
  return StoredValue::ofInt(static_cast<int32_t>(std::clamp<sqlite3_int64>(
      v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

// Reads the rows of one statement over (key, value) into rows; returns the last result.
int readRows(sqlite3_stmt* stmt, StoredRows& rows, std::string* lastKey = nullptr) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = columnText(stmt, 0);
    if (lastKey != nullptr) *lastKey = key;
    rows[std::move(key)] = columnValue(stmt, 1);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int readAllRows(sqlite3* db, StoredRows& rows) {
  Statement stmt(db, "SELECT key, value FROM settings");
  if (!stmt.ok()) return stmt.prepareResult();
  return readRows(stmt.get(), rows);
}

std::string errorOf(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

// A file: URI for path; the characters a URI gives meaning to are escaped.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  const char* hex = "0123456789ABCDEF";
  for (const unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c <= 0x20 || c >= 0x7F) {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 0xF];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

int openReadOnly(const std::string& path, const char* query, Handle& h) {
  const int rc =
      sqlite3_open_v2(fileUri(path, query).c_str(), &h.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (h.db != nullptr) sqlite3_extended_result_codes(h.db, 1);
  return rc;
}

}  // namespace

OpenFailure::Kind classify(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return OpenFailure::Kind::Damaged;
    case SQLITE_FULL:
      return OpenFailure::Kind::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      return OpenFailure::Kind::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OpenFailure::Kind::Busy;
    default:
      return OpenFailure::Kind::Unavailable;
  }
}

SettingsDatabase::~SettingsDatabase() {
  sqlite3_finalize(set_);
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const std::string& path, StoredRows* rows,
                                                         OpenFailure& failure) {
  std::unique_ptr<SettingsDatabase> d(new SettingsDatabase);
  d->path_ = path;
  auto fail = [&](int code, const std::string& what) -> std::unique_ptr<SettingsDatabase> {
    failure.kind = classify(code);
    failure.reason = what + ": " + errorOf(d->db_);
    return nullptr;
  };
  auto damaged = [&](const std::string& why) -> std::unique_ptr<SettingsDatabase> {
    failure.kind = OpenFailure::Kind::Damaged;
    failure.reason = why;
    return nullptr;
  };

  int rc = sqlite3_open_v2(path.c_str(), &d->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  sqlite3_extended_result_codes(d->db_, 1);
  // Opening happens before the first frame: a short wait for another program's lock is fine here.
  d->setWaitMs(200);

  // Checks first, writes after: a file that turns out to be unusable must be set aside exactly as
  // it was found.
  if (rows != nullptr) {
    std::vector<std::string> check;
    rc = queryTexts(d->db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(rc, "cannot check the file");
    if (check.size() != 1 || check.front() != "ok")
      return damaged("integrity check failed: " + (check.empty() ? std::string("no answer") : check.front()));
  }
  std::vector<std::string> tables;
  rc =
      queryTexts(d->db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'", tables);
  if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
  if (!tables.empty()) {
    if (!d->prepare()) return damaged("unexpected table layout: " + errorOf(d->db_));
    rc = rows != nullptr ? readAllRows(d->db_, *rows) : SQLITE_OK;
    if (rc != SQLITE_OK) return fail(rc, "cannot read the rows");
  }

  // Durability: a committed write must survive the process being killed (SIGKILL, the phone
  // reclaiming the app) the instant the store's write returns. In WAL mode a commit is appended to
  // the -wal file with write() before sqlite3_step() returns, so the bytes are in the kernel and
  // survive any process death; synchronous=NORMAL then only skips the fsync per commit, which would
  // otherwise stall the frame on every coin picked up. The price is that a power cut may drop the
  // last few writes, never corrupt the file. Where WAL is unavailable we stay on the rollback
  // journal, which needs synchronous=FULL for the same promise.
  std::vector<std::string> mode;
  rc = queryTexts(d->db_, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, "cannot set the journal mode");
  const bool wal = !mode.empty() && mode.front() == "wal";
  std::vector<std::string> ignored;
  rc = queryTexts(d->db_, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", ignored);
  if (rc != SQLITE_OK) return fail(rc, "cannot configure");
  // No merging of the log inside a commit (its fsync would stall that frame): the store has it
  // merged on a thread of its own once the log has grown.
  if (wal) sqlite3_wal_hook(d->db_, &SettingsDatabase::onCommit, d.get());

  if (tables.empty()) {
    // No declared type on value: SQLite keeps each value's own storage class, which is how a key
    // remembers whether it holds an integer or a text.
    rc = sqlite3_exec(d->db_,
                      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
                      " WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table");
    if (!d->prepare()) return fail(sqlite3_errcode(d->db_), "cannot prepare statements");
  }
  // From now on the frame loop calls in: never wait for a lock there.
  d->setWaitMs(0);
  return d;
}

int SettingsDatabase::onCommit(void* self, sqlite3*, const char*, int pages) {
  static_cast<SettingsDatabase*>(self)->logPages_ = pages;
  return SQLITE_OK;
}

bool SettingsDatabase::prepare() {
  return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1,
                            SQLITE_PREPARE_PERSISTENT, &set_, nullptr) == SQLITE_OK;
}

int SettingsDatabase::upsert(const std::string& key, const StoredValue& value) {
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value.isInt)
    sqlite3_bind_int(set_, 2, value.number);
  else
    sqlite3_bind_text(set_, 2, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(set_);
  sqlite3_reset(set_);
  sqlite3_clear_bindings(set_);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SettingsDatabase::write(const StoredRows& rows) {
  if (rows.empty()) return SQLITE_OK;
  // Autocommit: one statement is the whole transaction.
  if (rows.size() == 1) {
    const int rc = upsert(rows.begin()->first, rows.begin()->second);
    if (rc != SQLITE_OK) error_ = errorOf(db_);
    return rc;
  }
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) rc = upsert(it->first, it->second);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  // SQLite may have rolled back on its own (a full disk does that); only roll back what is open.
  if (rc != SQLITE_OK) {
    error_ = errorOf(db_);
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

int SettingsDatabase::checkpoint() {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) error_ = errorOf(db_);
  return rc;
}

void SettingsDatabase::setWaitMs(int ms) { sqlite3_busy_timeout(db_, ms); }

bool SettingsDatabase::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

int readRowsReadOnly(const std::string& path, StoredRows& rows, std::string& error) {
  // A read-only folder cannot hold the -shm a log needs; an immutable open reads the main file alone.
  int rc = SQLITE_CANTOPEN;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    Handle h;
    rc = openReadOnly(path, query, h);
    if (rc == SQLITE_OK) {
      StoredRows read;
      rc = readAllRows(h.db, read);
      if (rc == SQLITE_OK) {
        rows = std::move(read);
        return rc;
      }
    }
    error = errorOf(h.db);
  }
  return rc;
}

StoredRows salvageRows(const std::string& path) {
  StoredRows rows;
  Handle h;
  // Without a log to read, an immutable open leaves no -wal or -shm behind to be moved aside too.
  std::error_code ec;
  const bool hasLog = std::filesystem::exists(path + "-wal", ec);
  if (openReadOnly(path, hasLog ? "mode=ro" : "immutable=1", h) != SQLITE_OK) return rows;
  // Whole-table reads stop at the first bad page; one key at a time, from the front and then from
  // the back, steps over nothing that is still readable on either side of it.
  Statement first(h.db, "SELECT key, value FROM settings ORDER BY key LIMIT 1");
  Statement next(h.db, "SELECT key, value FROM settings WHERE key > ?1 ORDER BY key LIMIT 1");
  Statement last(h.db, "SELECT key, value FROM settings ORDER BY key DESC LIMIT 1");
  Statement previous(h.db, "SELECT key, value FROM settings WHERE key < ?1 ORDER BY key DESC LIMIT 1");
  if (!first.ok() || !next.ok() || !last.ok() || !previous.ok()) return rows;

  auto walk = [&rows](sqlite3_stmt* start, sqlite3_stmt* step) {
    std::string key;
    const size_t before = rows.size();
    if (readRows(start, rows, &key) != SQLITE_OK || rows.size() == before) return;
    for (;;) {
      const size_t count = rows.size();
      sqlite3_bind_text(step, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      const int rc = readRows(step, rows, &key);
      sqlite3_reset(step);
      if (rc != SQLITE_OK || rows.size() == count) return;
    }
  };
  walk(first.get(), next.get());
  walk(last.get(), previous.get());
  return rows;
}

}  // namespace eng::storage
