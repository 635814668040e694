#pragma once
#include <SDL.h>

#include <functional>
#include <memory>

#include "CommandLine.h"
#include "FrameLog.h"
#include "PlayTools.h"
#include "engine/platform/Subscription.h"

namespace eng {
class Engine;
class Renderer;
}  // namespace eng

// The game process: storage, renderer, engine and the first scene, driven one frame at a time.
// The platform driver calls frame() in a plain loop on desktop (or from the browser's animation
// callback); nothing inside a frame waits.
class App {
 public:
  explicit App(CommandLine commandLine);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // False (with a message on stderr) when the game cannot start.
  bool start();
  // One frame: platform events, the engine's frame, presenting, a due screenshot.
  // False once the game should stop.
  bool frame();
  int exitCode() const { return exitCode_; }
  // What the platform driver paces the loop by: seconds a frame should last (0: as fast as it
  // goes) and whether the renderer claims its presents wait for the display.
  struct Pacing {
    double interval = 0;
    bool vsyncClaimed = false;
  };
  Pacing pacing() const;

  // For drivers that play the game themselves (the autoplay bot); valid after start().
  PlayTools& playTools() { return play_; }
  eng::Engine& engine() { return *engine_; }

  // Input seams: once at the start of every frame, then once for each platform event
  // (by default the engine's Input and the platform's Application).
  std::function<void()> onFrameStart;
  std::function<void(const SDL_Event&)> onEvent;
  // Called when a window frame is drawn, just before it is presented: where the desktop driver
  // waits for the frame's time (see FramePacer). The browser's driver leaves it empty.
  std::function<void()> beforePresent;

 private:
  CommandLine cl_;
  std::unique_ptr<eng::Renderer> renderer_;
  std::unique_ptr<eng::Engine> engine_;
  int frameCount_ = 0;
  int exitCode_ = 0;
  bool done_ = false;
  bool controllersStarted_ = false;
  bool audioHeld_ = false;
  Uint64 lastCounter_ = 0;
  PlayTools play_;
  FrameLog frameLog_;
  eng::Subscription lifecycle_;

  int screenshotFrame() const { return cl_.frames > 0 ? cl_.frames : 1; }
  void pollEvents();
  void afterFrame();
  // Headless runs of a --map that could not be built end with exit code 1 and the reason.
  void checkMapBuilt();
  bool mapErrorReported_ = false;
  double frameSeconds();
};
