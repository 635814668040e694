/*
 * Holds the game's settings in memory and passes every change on to a SQLite file when one can be
 * written. Reads are answered from values_. A change goes into values_ and unsaved_, and
 * saveLocked() sends all of unsaved_ in one write; after a failure the rows stay there until
 * nextAttempt_ has passed and a later change or pump() tries again. path_, retryOpen_ and db_
 * together tell whether a file is in use, may be tried again, or is open now. Helpers ending in
 * Locked, and the opening helpers, expect mutex_ to be held by their caller.
 */
#include "engine/storage/SettingsStore.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/storage/SetAside.h"

namespace eng {

namespace fs = std::filesystem;
using storage::OpenFailure;
using storage::StoredRows;
using storage::StoredValue;

namespace {

const char* const kFileName = "settings.db";
// How long close() waits for another program's lock before it gives up on what is waiting.
constexpr int kCloseWaitMs = 500;

// These texts are state as well as messages: setProblem() compares them to tell one trouble from
// the next.
const char* const kNoFolderText = "No data folder: progress is not being saved";
const char* const kOtherGameText = "Another game is using this data folder: progress is not being saved";
const char* const kDamagedText = "Settings file damaged: progress is not being saved";
const char* const kClosedText = "Progress is not being saved";

// What the player is told while writes of this kind fail.
std::string problemText(OpenFailure::Kind kind) {
  switch (kind) {
    case OpenFailure::Kind::Full:
      return "Disk full: progress is not being saved";
    case OpenFailure::Kind::ReadOnly:
      return "Read-only data folder: progress is not being saved";
    case OpenFailure::Kind::Busy:
      return "Settings file locked by another program: progress is waiting to be saved";
    case OpenFailure::Kind::Damaged:
      return kDamagedText;
    case OpenFailure::Kind::Unavailable:
      break;
  }
  return "Cannot write the data folder: progress is not being saved";
}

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

SettingsStore::ValueKind kindOf(const StoredValue& v) {
  return v.isInt ? SettingsStore::ValueKind::Int : SettingsStore::ValueKind::String;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// --- Opening ---------------------------------------------------------------------------------

SettingsStore::SettingsStore(const std::string& dataDir) { reopen(dataDir); }

// Opens nothing: path_ stays empty, so reopenForWriting() refuses and changes stay in memory.
SettingsStore::SettingsStore(const std::string&, MemoryTag) : problem_(kNoFolderText) {}

SettingsStore::~SettingsStore() { close(); }

// mutex_ is held for the whole swap, so no other thread sees a half-changed store. closeLocked()
// leaves closed_ set and a closing text in problem_, so the resets must come after it.
void SettingsStore::reopen(const std::string& dataDir) {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked(kCloseWaitMs);  // the old file goes before the new one is opened (it may be the same)
  values_.clear();
  unsaved_.clear();
  problem_.clear();
  closed_ = false;
  mismatchWarned_.clear();
  openFolder(dataDir);
}

// An early return leaves path_ empty, and the store then runs in memory only. Where path_ and
// retryOpen_ are set, saving goes on or is tried again, even if db_ is still null.
void SettingsStore::openFolder(const std::string& dataDir) {
  if (dataDir.empty()) {
    logLine("settings: no data folder given; settings are kept in memory for this run");
    problem_ = kNoFolderText;
    return;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir, ec)) {
    logLine("settings: " + dataDir +
            " is not a folder that can be used; settings are kept in memory for this run");
    problem_ = kNoFolderText;
    return;
  }
  const std::string path = (fs::path(dataDir) / kFileName).string();
  // Only HeldByOther ends the opening here. Unavailable carries on, so that a file in a read-only
  // folder can still be read.
  lockState_ = lock_.acquire(dataDir);
  if (lockState_ == storage::FolderLock::State::HeldByOther) {
    std::string error;
    if (exists(path)) storage::readRowsReadOnly(path, values_, error);
    logLine("settings: another game is using " + dataDir + "; read " +
            plural(values_.size(), "value", "values") + " from " + path + " and nothing will be saved to it");
    problem_ = kOtherGameText;
    return;
  }

  // Must be made before the database is first opened, since that open may already remove a log. It
  // lives until this function returns, so openDamaged() can still use it.
  storage::CompanionKeeper companions(path);
  OpenFailure failure;
  // Filled apart from values_, because open() can read rows and still fail afterwards, for example
  // when setting the journal mode.
  StoredRows rows;
  db_ = storage::SettingsDatabase::open(path, &rows, failure);
  if (db_) {
    values_ = std::move(rows);
    path_ = path;
    retryOpen_ = true;
    if (db_->readOnly()) setProblem(problemText(OpenFailure::Kind::ReadOnly), path + " can only be read");
    return;
  }
  if (failure.kind == OpenFailure::Kind::Damaged && exists(path)) {
    openDamaged(path, failure.reason, companions);
    return;
  }
  // Full, read-only, locked or failing disks are not the file's fault: it stays where it is, what
  // it holds is played with, and writing is tried again later.
  std::string error;
  if (exists(path) && storage::readRowsReadOnly(path, values_, error) != 0)
    logLine("settings: cannot read " + path + " either (" + error + ")");
  // db_ is null here; path_ and retryOpen_ are what let saveLocked() open this same file later.
  path_ = path;
  retryOpen_ = true;
  setProblem(problemText(failure.kind),
             "cannot write " + path + " (" + failure.reason + "); the file is left in place, " +
                 plural(values_.size(), "value was", "values were") + " read and changes wait in memory");
  // The open has only just failed, so changes made before this time are collected without trying
  // the disk each time.
  nextAttempt_ = Clock::now() + kReopenInterval;
}

void SettingsStore::openDamaged(const std::string& path, const std::string& reason,
                                storage::CompanionKeeper& companions) {
  // Every row that still reads is copied out before the file is moved.
  values_ = storage::salvageRows(path);
  const std::string moved = storage::moveAside(path, companions);
  // Returning before path_ is set keeps later saves off the damaged file; the salvaged values live
  // in memory.
  if (moved.empty()) {
    setProblem(kDamagedText, path + " is unusable (" + reason +
                                 ") and cannot be moved aside; the file is left in place, " +
                                 plural(values_.size(), "value was", "values were") + " read from it");
    return;
  }
  OpenFailure failure;
  StoredRows fresh;
  db_ = storage::SettingsDatabase::open(path, &fresh, failure);
  path_ = path;
  retryOpen_ = true;
  logLine("settings: " + path + " is unusable (" + reason + "); moved it to " + moved + " and kept " +
          plural(values_.size(), "readable value", "readable values") + " in a fresh store");
  if (!db_) {
    setProblem(problemText(failure.kind), "cannot create a fresh " + path + " (" + failure.reason + ")");
    // The salvaged rows are on no usable file yet, so all of them must wait for the first open
    // that works, not just those the game changes later.
    unsaved_ = values_;
    return;
  }
  // The fresh file is empty: if 40 rows were salvaged, all 40 are unsaved and go out in one
  // transaction.
  unsaved_ = values_;
  saveLocked();
}

bool SettingsStore::reopenForWriting() {
  // Once retryOpen_ is false, nothing is written again until reopen() starts over.
  if (path_.empty() || !retryOpen_) return false;
  // The lock can be missing here if it was Unavailable when the folder was opened. If it still is,
  // the open below is tried all the same.
  if (lockState_ != storage::FolderLock::State::Held) {
    lockState_ = lock_.acquire(fs::path(path_).parent_path().string());
    if (lockState_ == storage::FolderLock::State::HeldByOther) {
      // The other game may have saved newer values by now, and a late write from here would
      // replace them key by key.
      retryOpen_ = false;
      setProblem(kOtherGameText, "another game has taken " + path_ + "; nothing more will be saved to it");
      return false;
    }
  }
  OpenFailure failure;
  // What the file holds was read when the store opened; the game's values already include it.
  db_ = storage::SettingsDatabase::open(path_, nullptr, failure);
  if (db_) return true;
  if (failure.kind == OpenFailure::Kind::Damaged) {
    // Not set aside while playing: the values in memory are the good ones.
    retryOpen_ = false;
    setProblem(kDamagedText, path_ + " became unusable (" + failure.reason + "); nothing more will be saved");
    return false;
  }
  setProblem(problemText(failure.kind), "still cannot write " + path_ + " (" + failure.reason + ")");
  return false;
}

// --- Saving ----------------------------------------------------------------------------------

void SettingsStore::setProblem(const std::string& problem, const std::string& logDetail) {
  // A disk that stays full logs once, however often the write is retried. Full followed by Busy
  // logs again, and so does Full after a successful save has cleared problem_.
  if (problem == problem_) return;  // one line per change of state keeps the log readable
  problem_ = problem;
  logLine("settings: " + logDetail);
}

// Ignores nextAttempt_, which is for callers to check. unsaved_ is emptied only after the write
// succeeded, and a write commits all rows or none, so a failed batch can simply be sent again
// whole.
void SettingsStore::saveLocked() {
  if (unsaved_.empty()) return;
  if (!db_ && !reopenForWriting()) {
    // Also reached when there is no file to open; the delay keeps pump() from coming back here on
    // every call.
    nextAttempt_ = Clock::now() + kReopenInterval;
    return;
  }
  const int rc = db_->write(unsaved_);
  if (rc == 0) {
    // A text still in problem_ means earlier attempts failed. The count has to be logged before
    // unsaved_ is cleared.
    if (!problem_.empty())
      logLine("settings: saving again; " +
              plural(unsaved_.size(), "waiting change is", "waiting changes are") + " on disk");
    unsaved_.clear();
    problem_.clear();
    // While a merge is running start() does nothing, so asking again after each further commit is
    // harmless.
    if (db_->logPages() >= kMergeAtPages) merger_.start(path_);
    return;
  }
  // The connection reports extended codes, and classify() looks at the low byte only: 1032 is 4 *
  // 256 + 8, so it counts as 8, SQLITE_READONLY.
  const OpenFailure::Kind kind = storage::classify(rc);
  setProblem(problemText(kind), "cannot save to " + path_ + " (" + db_->lastError() + "); " +
                                    plural(unsaved_.size(), "change waits", "changes wait") +
                                    " in memory and will be retried");
  nextAttempt_ = Clock::now() + kRetryInterval;
  // A connection that found the file read-only stays so: the next attempt opens it afresh.
  if (kind == OpenFailure::Kind::ReadOnly) db_.reset();
}

void SettingsStore::putLocked(const std::string& key, StoredValue value) {
  // Logged for the first change after closing only: with no path that change never leaves
  // unsaved_, so the test fails from then on.
  if (closed_ && unsaved_.empty())
    logLine("settings: \"" + key + "\" changed after the store was closed; it is not saved");
  values_[key] = value;
  // One row per key: a balance set to 5, 6 and 7 while the disk is full waits as a single row
  // holding 7.
  unsaved_[key] = std::move(value);
  // While writes fail, new ones join the waiting ones until the next attempt is due.
  if (problem_.empty() || Clock::now() >= nextAttempt_) saveLocked();
}

void SettingsStore::pump() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Gives waiting changes their retry even when the game sets nothing new.
  if (!unsaved_.empty() && Clock::now() >= nextAttempt_) saveLocked();
}

void SettingsStore::checkpoint() {
  std::lock_guard<std::mutex> lock(mutex_);
  saveLocked();
  if (!db_) return;
  // SQLite lets one connection merge at a time, and this one does not wait for locks, so a merge
  // in progress (saveLocked() may just have started one) would make the next call fail as busy.
  merger_.wait();
  const int rc = db_->checkpoint();
  if (rc != 0) logLine("settings: cannot merge the log into " + path_ + " now (" + db_->lastError() + ")");
}

void SettingsStore::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked(kCloseWaitMs);
}

// The order matters: save, end the merge thread and its connection, merge the log, close the file,
// then give up the folder. A second call finds no file or path and just sets the same end state.
void SettingsStore::closeLocked(int lockWaitMs) {
  if (db_) db_->setWaitMs(lockWaitMs);  // leaving: a short wait for a lock is better than a loss
  saveLocked();
  // Without a path the store was in memory only, so there is no lost save to report.
  if (!unsaved_.empty() && !path_.empty())
    logLine("settings: " + plural(unsaved_.size(), "change", "changes") + " could not be saved to " + path_ +
            " before closing");
  merger_.wait();
  if (db_ && db_->checkpoint() != 0)
    logLine("settings: cannot merge the log into " + path_ + " (" + db_->lastError() + ")");
  db_.reset();  // closing the last connection removes the -wal and -shm files
  // Released after the database is closed, so another game cannot take the folder while this one
  // still has the file open.
  lock_.release();
  lockState_ = storage::FolderLock::State::Unavailable;
  path_.clear();
  retryOpen_ = false;
  unsaved_.clear();
  closed_ = true;
  problem_ = kClosedText;
}

// --- The process-wide store ------------------------------------------------------------------

namespace {
// Returns a reference to the pointer itself, so that open() and instance() can both fill the same
// slot.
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
    // The object stays the same, so references handed out earlier remain valid. Values set through
    // instance() before this call are dropped by the reopening.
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
    // openFolder() takes an empty folder name as the sign to keep settings in memory.
    return {};
  }
  // Copied first, because SDL allocated the text and it must go back through SDL_free().
  std::string result = path;
  SDL_free(path);
  return result;
}

// --- Reading and writing ---------------------------------------------------------------------

void SettingsStore::warnKindMismatch(const std::string& key, ValueKind stored, ValueKind wanted) {
  // One warning per key until the next reopen(), so a value read every frame does not flood the
  // log.
  if (std::find(mismatchWarned_.begin(), mismatchWarned_.end(), key) != mismatchWarned_.end()) return;
  mismatchWarned_.push_back(key);
  logLine("settings: key \"" + key + "\" holds " + kindName(stored) + " but was read as " + kindName(wanted) +
          "; reading it as absent");
}

// The result points into values_, so it may be used only while mutex_ is held; the getters copy
// the value out before they return.
const StoredValue* SettingsStore::findLocked(const std::string& key, ValueKind wanted) {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  // The eng:: is needed: inside the class, the member kindOf(key) hides the free function.
  if (eng::kindOf(it->second) != wanted) {
    warnKindMismatch(key, eng::kindOf(it->second), wanted);
    return nullptr;
  }
  return &it->second;
}

int32_t SettingsStore::getInt(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  const StoredValue* v = findLocked(key, ValueKind::Int);
  // 0 stands for an absent key and for a text alike; kindOf() tells them apart.
  return v != nullptr ? v->number : 0;
}

std::string SettingsStore::getString(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  const StoredValue* v = findLocked(key, ValueKind::String);
  return v != nullptr ? v->text : std::string();
}

SettingsStore::ValueKind SettingsStore::kindOf(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() ? ValueKind::Absent : eng::kindOf(it->second);
}

// Takes no lock itself: kindOf() does, and locking a std::mutex twice on one thread is not
// allowed.
bool SettingsStore::hasKey(const std::string& key) { return kindOf(key) != ValueKind::Absent; }

void SettingsStore::setInt(const std::string& key, int32_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  putLocked(key, StoredValue::ofInt(value));
}

void SettingsStore::setString(const std::string& key, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  putLocked(key, StoredValue::ofText(text));
}

// Reading and storing happen under one lock, so two threads adding to the same key cannot lose an
// addition.
int32_t SettingsStore::addInt(const std::string& key, int32_t delta) {
  std::lock_guard<std::mutex> lock(mutex_);
  int32_t base = 0;
  const auto it = values_.find(key);
  if (it != values_.end() && it->second.isInt) {
    base = it->second.number;
  } else if (it != values_.end()) {
    // Someone else's text is not ours to throw away: it moves to a side key of its own.
    const std::string text = it->second.text;
    std::string side = key + ".unreadable";
    // For the key "coins" the names tried are "coins.unreadable", "coins.unreadable2",
    // "coins.unreadable3" and so on, so a text kept earlier is not overwritten.
    for (int n = 2; values_.count(side) != 0; ++n) side = key + ".unreadable" + std::to_string(n);
    logLine("settings: \"" + key + "\" holds the text \"" + text + "\", not a number; kept it as \"" + side +
            "\" and counted the balance from 0");
    // Put before the number replaces the text, so a process killed between the two has the text
    // under both keys rather than under neither.
    putLocked(side, StoredValue::ofText(text));
  }
  const int32_t result = addSaturating(base, delta);
  putLocked(key, StoredValue::ofInt(result));
  return result;
}

std::vector<SettingsStore::Entry> SettingsStore::allTypedEntries() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  // values_ is a sorted map, so the entries come out in key order.
  for (const auto& [key, v] : values_)
    entries.push_back(Entry{key, eng::kindOf(v), v.isInt ? std::to_string(v.number) : v.text});
  return entries;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::allEntries() {
  std::vector<std::pair<std::string, std::string>> result;
  // The kind is lost here: the integer 7 and the text "7" look the same.
  for (Entry& e : allTypedEntries()) result.emplace_back(std::move(e.key), std::move(e.text));
  return result;
}

std::string SettingsStore::saveProblem() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A copy, since another thread may change problem_ once the lock is gone. Empty means no trouble
  // is known.
  return problem_;
}

size_t SettingsStore::unsavedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counts keys, not calls: three changes to one waiting key count as 1.
  return unsaved_.size();
}

std::string SettingsStore::databasePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

// Also true after close() and when another game holds the folder, even if values were read from
// its file. A store waiting for a full disk still has its path and answers false.
bool SettingsStore::isInMemory() const { return databasePath().empty(); }

}  // namespace eng
