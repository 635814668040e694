#include "engine/storage/SettingsStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "settings.db";
const char* const kMemoryPath = ":memory:";

// Files SQLite keeps beside a database; they belong to it and move with it.
const char* const kCompanionSuffixes[] = {"-wal", "-journal", "-shm"};

std::string kindName(SettingsStore::ValueKind kind) {
  switch (kind) {
    case SettingsStore::ValueKind::Int:
      return "an integer";
    case SettingsStore::ValueKind::String:
      return "a text";
    case SettingsStore::ValueKind::Absent:
      break;
  }
  return "nothing";
}

// Why opening failed, and whether moving the file aside could help.
struct OpenError {
  std::string reason;
  bool fileAtFault = true;  // false for "someone else holds it" and "out of memory"
};

bool isTransient(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace

namespace detail {

struct SettingsConnection {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  std::string path;  // "" in memory

  ~SettingsConnection() {
    sqlite3_finalize(get);
    sqlite3_finalize(set);
    if (db != nullptr) sqlite3_close_v2(db);
  }

  std::string lastError() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }
};

}  // namespace detail

using detail::SettingsConnection;

namespace {

// Runs one statement that returns rows of one text column.
int queryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool prepareStatements(SettingsConnection& conn) {
  return sqlite3_prepare_v3(conn.db, "SELECT value FROM settings WHERE key = ?1", -1,
                            SQLITE_PREPARE_PERSISTENT, &conn.get, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(conn.db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1,
                            SQLITE_PREPARE_PERSISTENT, &conn.set, nullptr) == SQLITE_OK;
}

// Opens and checks one database; on failure fills err and returns null.
std::unique_ptr<SettingsConnection> openDatabase(const std::string& path, OpenError& err) {
  auto conn = std::make_unique<SettingsConnection>();
  conn->path = path == kMemoryPath ? std::string() : path;
  auto fail = [&](int code, const std::string& what) -> std::unique_ptr<SettingsConnection> {
    err.reason = what + ": " + conn->lastError();
    err.fileAtFault = !isTransient(code);
    return nullptr;
  };

  int rc = sqlite3_open_v2(path.c_str(), &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  sqlite3_extended_result_codes(conn->db, 1);
  // A second copy of the game may be writing at the same moment; wait for it
  // rather than mistaking its lock for damage.
  sqlite3_busy_timeout(conn->db, 2000);

  // Checks first, writes after: a file that turns out to be unusable must be
  // set aside exactly as it was found.
  std::vector<std::string> check;
  rc = queryTexts(conn->db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, "integrity check failed");
  if (check.size() != 1 || check.front() != "ok") {
    err.reason = "integrity check failed: " + (check.empty() ? std::string("no answer") : check.front());
    err.fileAtFault = true;
    return nullptr;
  }
  std::vector<std::string> tables;
  rc = queryTexts(conn->db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                  tables);
  if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
  if (!tables.empty() && !prepareStatements(*conn)) return fail(SQLITE_ERROR, "unexpected table layout");

  // Durability: a committed write must survive the process being killed
  // (SIGKILL, the phone reclaiming the app) the instant setInt() returns.
  // In WAL mode a commit is appended to the -wal file with write() before
  // sqlite3_step() returns, so the bytes are in the kernel and survive any
  // process death; synchronous=NORMAL then only skips the fsync per commit,
  // which would otherwise stall the frame on every coin picked up. The price is
  // that a power cut may drop the last few writes, never corrupt the file.
  // Where WAL is unavailable we stay on the rollback journal, which needs
  // synchronous=FULL for the same promise.
  std::vector<std::string> mode;
  rc = queryTexts(conn->db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, "cannot set the journal mode");
  const bool wal = !mode.empty() && mode.front() == "wal";
  std::vector<std::string> ignored;
  rc = queryTexts(conn->db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", ignored);
  if (rc != SQLITE_OK) return fail(rc, "cannot configure");

  if (tables.empty()) {
    // No declared type on value: SQLite keeps each value's own storage class,
    // which is how a key remembers whether it holds an integer or a text.
    rc = sqlite3_exec(conn->db,
                      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
                      " WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table");
    if (!prepareStatements(*conn)) return fail(SQLITE_ERROR, "cannot prepare statements");
  }
  return conn;
}

// SQLite removes a -wal or -journal it cannot use while it opens or closes a
// database, so a damaged file would lose its companions before we could set them
// aside. A hard link (or a copy) taken before the first open keeps them.
class CompanionKeeper {
 public:
  explicit CompanionKeeper(const std::string& path) : path_(path) {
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
  ~CompanionKeeper() {
    for (const std::string& suffix : kept_) {
      std::error_code ec;
      fs::remove(path_ + suffix + ".precheck", ec);
    }
  }
  CompanionKeeper(const CompanionKeeper&) = delete;
  CompanionKeeper& operator=(const CompanionKeeper&) = delete;

  // Moves the companions (the live file if SQLite left it, else the kept one) beside `target`.
  bool moveTo(const std::string& target) {
    for (const char* suffix : kCompanionSuffixes) {
      const std::string original = path_ + suffix;
      const std::string kept = original + ".precheck";
      const bool wasKept = std::find(kept_.begin(), kept_.end(), suffix) != kept_.end();
      std::error_code ec;
      if (exists(original)) {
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

 private:
  std::string path_;
  std::vector<std::string> kept_;
};

// Renames a damaged database and its companion files to <path>.corrupt-<stamp>[-n].
// Returns the new name, or "" when the files could not all be moved.
std::string moveAside(const std::string& path, CompanionKeeper& companions) {
  std::string target = path + ".corrupt-" + utcStamp();
  for (int n = 2; exists(target); ++n) target = path + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return {};
  if (!companions.moveTo(target)) return {};
  return target;
}

std::unique_ptr<SettingsConnection> openMemory() {
  OpenError err;
  return openDatabase(kMemoryPath, err);
}

std::unique_ptr<SettingsConnection> openInFolder(const std::string& dataDir) {
  if (dataDir.empty()) {
    logLine("settings: no data folder given; settings are kept in memory for this run");
    return openMemory();
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const std::string path = (fs::path(dataDir) / kFileName).string();

  CompanionKeeper companions(path);
  OpenError err;
  if (auto conn = openDatabase(path, err)) return conn;

  const bool fileExists = exists(path);
  if (err.fileAtFault && fileExists) {
    const std::string moved = moveAside(path, companions);
    if (!moved.empty()) {
      OpenError again;
      if (auto conn = openDatabase(path, again)) {
        logLine("settings: " + path + " is unusable (" + err.reason + "); moved it to " + moved +
                " and started an empty store");
        return conn;
      }
      err = again;
    }
  }
  logLine("settings: cannot use " + path + " (" + err.reason + ")" +
          (fileExists ? "; the file is left in place" : "") + "; settings are kept in memory for this run");
  return openMemory();
}

}  // namespace

SettingsStore::SettingsStore(const std::string& dataDir) { reopen(dataDir); }

SettingsStore::SettingsStore(const std::string&, MemoryTag) : conn_(openMemory()) {}

SettingsStore::~SettingsStore() = default;

void SettingsStore::reopen(const std::string& dataDir) {
  std::lock_guard<std::mutex> lock(mutex_);
  conn_.reset();  // close the old file before the new one is opened (it may be the same file)
  conn_ = openInFolder(dataDir);
  mismatchWarned_.clear();
}

namespace {
SettingsStore*& globalSlot() {
  static SettingsStore* store = nullptr;
  return store;
}
}  // namespace

SettingsStore& SettingsStore::open(const std::string& dataDir) {
  SettingsStore*& slot = globalSlot();
  if (slot == nullptr) {
    // Never destroyed: the store must outlive every static that might still save on exit.
    slot = new SettingsStore(dataDir);
  } else {
    slot->reopen(dataDir);
  }
  return *slot;
}

SettingsStore& SettingsStore::instance() {
  SettingsStore*& slot = globalSlot();
  if (slot == nullptr) {
    logLine("settings: store used before SettingsStore::open(); keeping settings in memory");
    slot = new SettingsStore(std::string(), MemoryTag{});
  }
  return *slot;
}

std::string SettingsStore::defaultDataDir(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (path == nullptr) {
    logLine(std::string("settings: the platform gives no data folder (") + SDL_GetError() + ")");
    return {};
  }
  std::string result = path;
  SDL_free(path);
  return result;
}

namespace {

// Binds the key to a statement and resets the statement when done, whatever happens.
class BoundKey {
 public:
  BoundKey(sqlite3_stmt* stmt, const std::string& key) : stmt_(stmt) {
    sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  ~BoundKey() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  BoundKey(const BoundKey&) = delete;
  BoundKey& operator=(const BoundKey&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

SettingsStore::ValueKind kindOfColumn(sqlite3_stmt* stmt, int column) {
  return sqlite3_column_type(stmt, column) == SQLITE_INTEGER ? SettingsStore::ValueKind::Int
                                                             : SettingsStore::ValueKind::String;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                         : std::string();
}

}  // namespace

void SettingsStore::warnKindMismatch(const std::string& key, ValueKind stored, ValueKind wanted) {
  if (std::find(mismatchWarned_.begin(), mismatchWarned_.end(), key) != mismatchWarned_.end()) return;
  mismatchWarned_.push_back(key);
  logLine("settings: key \"" + key + "\" holds " + kindName(stored) + " but was read as " + kindName(wanted) +
          "; reading it as absent");
}

SettingsConnection* SettingsStore::connection() {
  if (!conn_) {
    // Only reached if opening failed so badly that not even memory was available.
    conn_ = openMemory();
    if (!conn_) return nullptr;
  }
  return conn_.get();
}

int32_t SettingsStore::getInt(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  SettingsConnection* c = connection();
  if (c == nullptr) return 0;
  BoundKey bound(c->get, key);
  const int rc = sqlite3_step(c->get);
  if (rc == SQLITE_DONE) return 0;
  if (rc != SQLITE_ROW) {
    logLine("settings: cannot read \"" + key + "\": " + c->lastError());
    return 0;
  }
  if (kindOfColumn(c->get, 0) != ValueKind::Int) {
    warnKindMismatch(key, ValueKind::String, ValueKind::Int);
    return 0;
  }
  // Only an outside edit can store more than 32 bits; clamp rather than wrap.
  const sqlite3_int64 value = sqlite3_column_int64(c->get, 0);
  return static_cast<int32_t>(std::clamp<sqlite3_int64>(value, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

std::string SettingsStore::getString(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  SettingsConnection* c = connection();
  if (c == nullptr) return {};
  BoundKey bound(c->get, key);
  const int rc = sqlite3_step(c->get);
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) {
    logLine("settings: cannot read \"" + key + "\": " + c->lastError());
    return {};
  }
  if (kindOfColumn(c->get, 0) != ValueKind::String) {
    warnKindMismatch(key, ValueKind::Int, ValueKind::String);
    return {};
  }
  return columnText(c->get, 0);
}

SettingsStore::ValueKind SettingsStore::kindOf(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  SettingsConnection* c = connection();
  if (c == nullptr) return ValueKind::Absent;
  BoundKey bound(c->get, key);
  const int rc = sqlite3_step(c->get);
  if (rc == SQLITE_ROW) return kindOfColumn(c->get, 0);
  if (rc != SQLITE_DONE) logLine("settings: cannot read \"" + key + "\": " + c->lastError());
  return ValueKind::Absent;
}

bool SettingsStore::hasKey(const std::string& key) { return kindOf(key) != ValueKind::Absent; }

void SettingsStore::setInt(const std::string& key, int32_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  SettingsConnection* c = connection();
  if (c == nullptr) return;
  BoundKey bound(c->set, key);
  sqlite3_bind_int(c->set, 2, value);
  // Autocommit: this one statement is the whole transaction.
  if (sqlite3_step(c->set) != SQLITE_DONE)
    logLine("settings: cannot save \"" + key + "\" = " + std::to_string(value) + ": " + c->lastError());
}

void SettingsStore::setString(const std::string& key, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  SettingsConnection* c = connection();
  if (c == nullptr) return;
  BoundKey bound(c->set, key);
  sqlite3_bind_text(c->set, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  if (sqlite3_step(c->set) != SQLITE_DONE)
    logLine("settings: cannot save \"" + key + "\": " + c->lastError());
}

std::vector<SettingsStore::Entry> SettingsStore::allTypedEntries() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Entry> entries;
  SettingsConnection* c = connection();
  if (c == nullptr) return entries;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(c->db, "SELECT key, value FROM settings ORDER BY key", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    logLine("settings: cannot list the keys: " + c->lastError());
    return entries;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    entries.push_back(Entry{columnText(stmt, 0), kindOfColumn(stmt, 1), columnText(stmt, 1)});
  if (rc != SQLITE_DONE) logLine("settings: listing the keys stopped early: " + c->lastError());
  sqlite3_finalize(stmt);
  return entries;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::allEntries() {
  std::vector<std::pair<std::string, std::string>> result;
  for (Entry& e : allTypedEntries()) result.emplace_back(std::move(e.key), std::move(e.text));
  return result;
}

std::string SettingsStore::databasePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return conn_ ? conn_->path : std::string();
}

bool SettingsStore::isInMemory() const { return databasePath().empty(); }

}  // namespace eng
