#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"

namespace eng {

// Owns the running scene and drives one frame at a time. A platform driver calls frame() in a plain
// loop on desktop, or from the browser's animation callback; nothing inside a frame blocks.
class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  struct Config {
    double fixedStep = 0.02;
    // Longest frame the clocks accept, so a stall never makes the fixed steps spiral.
    double maxFrameTime = 0.1;
  };

  Engine();
  explicit Engine(Config config);
  ~Engine();

  static Engine* current() { return current_; }

  TemplateRegistry& templates() { return templates_; }
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
  // Asks for a scene switch; it happens at the end of the frame, after the asking handler returned.
  void loadScene(const std::string& name);
  // Loads a scene at once; only for start-up and tests, never from inside a frame.
  void loadSceneNow(const std::string& name);
  Scene* scene() const { return scene_.get(); }

  // One frame of `realSeconds` of wall-clock time.
  void frame(double realSeconds);

  // Called at the start of every frame (input polling) and at its end (drawing, presenting).
  std::function<void()> beginFrameHook;
  std::function<void(Scene&, double alpha)> renderHook;
  // Called after a new scene has been built.
  std::function<void(Scene&)> sceneLoadedHook;

  double interpolationAlpha() const { return accumulator_ / config_.fixedStep; }
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  static inline Engine* current_ = nullptr;
  Config config_;
  TemplateRegistry templates_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  double accumulator_ = 0;
  bool quit_ = false;
  bool inFrame_ = false;
  void switchScene(const std::string& name);
};

}  // namespace eng
