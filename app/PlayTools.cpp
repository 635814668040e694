/*
 * Attaches the scripted input, the physics trace and the state dump to a running engine. start
 * opens what was asked for, frameStart feeds input each frame, and finish closes the trace before
 * writing the dump.
 */
#include "PlayTools.h"

#include "CommandLine.h"
#include "StateDump.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

bool PlayTools::start(const CommandLine& cl, eng::Engine& engine, std::string& error) {
  engine_ = &engine;
  dumpPath_ = cl.dumpState;
  if (!cl.script.empty()) {
    if (!script_.load(cl.script, error)) return false;
    scripted_ = true;
  }
  if (!cl.trace.empty()) {
    trace_ = std::make_unique<TraceWriter>();
    if (!trace_->open(cl.trace, error)) return false;
  }
  auto previous = engine.sceneLoadedHook;
  // The earlier hook is kept and runs first. The new one captures this, so this object must
  // outlive the engine's use of it.
  engine.sceneLoadedHook = [this, previous](eng::Scene& scene) {
    if (previous) previous(scene);
    if (scene.name() != kLevelScene) return;
    if (trace_) scene.addSystem<TraceWriter::StepHook>(*trace_);
  };
  return true;
}

void PlayTools::frameStart() {
  ++frame_;
  if (scripted_) script_.apply(frame_, eng::Input::instance());
  if (liveInput) liveInput(frame_);
}

bool PlayTools::finish(std::string& error) {
  if (trace_ && !trace_->close(error)) return false;
  if (dumpPath_.empty()) return true;
  // Emptying the path first means a second finish writes no second dump.
  const std::string path = std::move(dumpPath_);
  dumpPath_.clear();
  return StateDump::write(path, engine_ ? engine_->scene() : nullptr, error);
}
