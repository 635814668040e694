/*
 * Appends a timestamped scene name to a file for each call of presented, between a successful open
 * and the destructor that closes it.
 */
#include "FrameLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::open(const std::string& path, std::string& error) {
  // An existing file is emptied, so a log holds one run.
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) error = "cannot write the frame log " + path + ": " + std::strerror(errno);
  return file_ != nullptr;
}

double FrameLog::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameLog::presented(const std::string& scene) {
  if (!file_) return;
  std::fprintf(file_, "%.6f %s\n", now(), scene.c_str());
  std::fflush(file_);
}
