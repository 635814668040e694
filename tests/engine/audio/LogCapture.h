#pragma once
#include <SDL.h>

#include <string>
#include <vector>

// Collects SDL log lines while it lives, so tests can count what the engine reported.
class LogCapture {
 public:
  LogCapture() {
    SDL_LogGetOutputFunction(&oldFn_, &oldData_);
    SDL_LogSetOutputFunction(&LogCapture::collect, this);
  }
  ~LogCapture() { SDL_LogSetOutputFunction(oldFn_, oldData_); }
  const std::vector<std::string>& lines() const { return lines_; }
  int count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }

 private:
  SDL_LogOutputFunction oldFn_ = nullptr;
  void* oldData_ = nullptr;
  std::vector<std::string> lines_;
  static void collect(void* self, int, SDL_LogPriority, const char* message) {
    static_cast<LogCapture*>(self)->lines_.push_back(message);
  }
};
