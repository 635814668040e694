#pragma once
#include <cstdio>
#include <string>

// --frame-log: one line per presented frame, "<seconds> <scene>", the seconds read from the
// system's monotonic clock (CLOCK_MONOTONIC on Linux) right after the present returned. Outside
// tools time the start-up and the frame intervals from it; every line is flushed as written.
class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool open(const std::string& path, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  void presented(const std::string& scene);

  // Seconds of the monotonic clock the lines are written in.
  static double now();

 private:
  std::FILE* file_ = nullptr;
};
