#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

// An append-only text file of one record per line, written on a thread of its own so that a slow
// or full disk never holds up a frame. When the next line would take the file past maxBytes, the
// file becomes <path>.1 (older copies move up to <path>.<keepFiles>, the oldest one goes) and a
// fresh file begins; a line is never split between two files.
class AppendLog {
 public:
  struct Options {
    size_t maxBytes = 1024 * 1024;  // per file, rotated copies included
    int keepFiles = 2;              // rotated copies kept beside the live file
    size_t maxPending = 4096;       // lines waiting for the disk; more are dropped and counted
  };

  AppendLog(std::string path, Options options);
  explicit AppendLog(std::string path) : AppendLog(std::move(path), Options{}) {}
  // Writes what still waits, then stops the writer.
  ~AppendLog();
  AppendLog(const AppendLog&) = delete;
  AppendLog& operator=(const AppendLog&) = delete;

  // Queues one line (a line break inside it becomes a blank, so one call stays one line).
  // False when the queue is full and the line was dropped.
  bool append(std::string line);
  // Waits until every line queued so far has been handed to the disk (exit, tests).
  void flush();

  const std::string& path() const { return path_; }
  size_t dropped() const;

 private:
  void run();
  void writeLine(const std::string& line);
  void rotate();
  bool openFile();
  void closeFile();

  std::string path_;
  Options options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> pending_;
  bool writing_ = false;
  bool stop_ = false;
  size_t dropped_ = 0;
  // Writer side only.
  std::FILE* file_ = nullptr;
  size_t size_ = 0;
  bool failedOnce_ = false;
  std::thread thread_;
};

}  // namespace eng
