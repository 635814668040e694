#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ScriptedInput.h"
#include "TraceWriter.h"

namespace eng {
class Engine;
}
struct CommandLine;

// Scripted and traced play: feeds --script inputs frame by frame from the run's first frame, records --trace
// rows per physics step of the level scene and writes --dump-state when the run ends.
class PlayTools {
 public:
  // False with `error` when a file named on the command line cannot be read or written.
  bool start(const CommandLine& cl, eng::Engine& engine, std::string& error);
  // At the start of every frame, after the platform input of the frame was taken in.
  void frameStart();
  // When the run ends, while the last scene still exists. False with `error` on a write failure.
  bool finish(std::string& error);

  static constexpr const char* kLevelScene = "GameScene";

  // Frames of the run so far (0 during its first frame); -1 before it starts.
  long frame() const { return frame_; }
  // Input decided while playing (the autoplay bot), fed at the same point of each frame as a
  // script's events, so that a run written down as a script replays exactly.
  std::function<void(long frame)> liveInput;

 private:
  eng::Engine* engine_ = nullptr;
  bool scripted_ = false;
  ScriptedInput script_;
  std::unique_ptr<TraceWriter> trace_;
  std::string dumpPath_;
  long frame_ = -1;  // frames of the run so far, whatever the scene; 0 is the first
};
