#pragma once
#include <cstdio>
#include <string>

#include "engine/core/SceneSystem.h"

// Writes one CSV row per physics step of the level scene: the player's motion and state and the
// hub's score and scroll limit. Added to each level scene after its physics, so a row shows the
// step's outcome.
class TraceWriter {
 public:
  ~TraceWriter();
  bool open(const std::string& path, std::string& error);
  void writeStep();
  // Flushes and closes the file; false with `error` when any row did not reach it (a full disk).
  // Rows after close() are dropped.
  bool close(std::string& error);

  // The scene system that calls writeStep after every physics step.
  class StepHook : public eng::SceneSystem {
   public:
    explicit StepHook(TraceWriter& w) : writer_(w) {}
    void fixedStep(double) override { writer_.writeStep(); }

   private:
    TraceWriter& writer_;
  };

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  long step_ = 0;
};
