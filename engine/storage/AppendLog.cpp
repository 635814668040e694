/*
 * Appends lines to a file from a background thread. append puts a line in a bounded queue and
 * wakes run, which takes the whole queue at once and writes it with the mutex released, so callers
 * do not wait for the disk. A file about to exceed its size limit is rotated into numbered copies.
 * The mutex guards the queue, the drop count and the flags, while the open file belongs to the
 * thread until it is joined.
 */
#include "engine/storage/AppendLog.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

}  // namespace

AppendLog::AppendLog(std::string path, Options options) : path_(std::move(path)), options_(options) {
  options_.keepFiles = std::max(options_.keepFiles, 0);
  if (threadsAvailable()) thread_ = std::thread([this] { run(); });
}

AppendLog::~AppendLog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // run stops only when the queue is empty, so lines still waiting are written before the join
  // returns and the file is closed.
  if (thread_.joinable()) thread_.join();
  closeFile();
}

bool AppendLog::append(std::string line) {
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  if (!thread_.joinable()) {
    // Without threads the line goes out at once; it is small, and there is nobody else to do it.
    writeLine(line);
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // When the queue is full the new line is dropped, not an older one. A batch already taken by
    // run no longer counts.
    if (pending_.size() >= options_.maxPending) {
      ++dropped_;
      return false;
    }
    pending_.push_back(std::move(line));
  }
  wake_.notify_one();
  return true;
}

void AppendLog::flush() {
  if (!thread_.joinable()) {
    if (file_) std::fflush(file_);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: run empties it before writing, and writing_ covers that time.
  idle_.wait(lock, [this] { return (pending_.empty() && !writing_) || !thread_.joinable(); });
}

size_t AppendLog::dropped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dropped_;
}

void AppendLog::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
    if (pending_.empty() && stop_) break;
    std::deque<std::string> batch;
    batch.swap(pending_);
    writing_ = true;
    lock.unlock();
    for (const std::string& line : batch) writeLine(line);
    if (file_) std::fflush(file_);
    lock.lock();
    writing_ = false;
    if (pending_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

void AppendLog::writeLine(const std::string& line) {
  if (!file_ && !openFile()) return;
  const size_t bytes = line.size() + 1;
  // An empty file takes a line of any length, since rotating would not make it fit. With a limit
  // of 100 and 90 bytes used, 9 characters plus the newline still fit; 10 cause a rotation.
  if (size_ > 0 && size_ + bytes > options_.maxBytes) {
    rotate();
    if (!openFile()) return;
  }
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF) {
    if (!failedOnce_) logLine("cannot write to " + path_ + "; its lines are lost until the disk takes them");
    failedOnce_ = true;
    closeFile();  // a fresh open retries with the next line
    return;
  }
  size_ += bytes;
}

void AppendLog::rotate() {
  closeFile();
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto copy = [this](int n) { return fs::path(path_ + "." + std::to_string(n)); };
  if (options_.keepFiles == 0) {
    fs::remove(path_, ec);
    return;
  }
  fs::remove(copy(options_.keepFiles), ec);
  // Moves the oldest first so that no copy is overwritten: with keepFiles 3, .3 is removed, .2
  // becomes .3, .1 becomes .2, then the live file becomes .1.
  for (int n = options_.keepFiles - 1; n >= 1; --n) {
    if (fs::exists(copy(n), ec)) fs::rename(copy(n), copy(n + 1), ec);
  }
  fs::rename(path_, copy(1), ec);
  if (ec) logLine("cannot set " + path_ + " aside (" + ec.message() + "); it starts again from empty");
  if (ec) fs::remove(path_, ec);
}

bool AppendLog::openFile() {
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    if (!failedOnce_) logLine("cannot open " + path_ + " for appending");
    failedOnce_ = true;
    return false;
  }
  std::error_code ec;
  // Content already in the file counts towards the limit.
  const auto existing = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : static_cast<size_t>(existing);
  return true;
}

void AppendLog::closeFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
}

}  // namespace eng
