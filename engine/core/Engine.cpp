#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config) : config_(config) {
  Time::reset();
  Time::s_.fixedDeltaTime = config_.fixedStep;
  current_ = this;
}

Engine::~Engine() {
  scene_.reset();
  if (current_ == this) current_ = nullptr;
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

void Engine::loadSceneNow(const std::string& name) { switchScene(name); }

void Engine::switchScene(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    logLine("loadScene: no scene named " + name);
    return;
  }
  // The old scene goes entirely before the new one is built, so nothing of it leaks across.
  scene_.reset();
  scene_ = std::make_unique<Scene>(name, this, &templates_);
  it->second(*scene_);
  if (sceneLoadedHook) sceneLoadedHook(*scene_);
}

void Engine::frame(double realSeconds) {
  inFrame_ = true;
  auto& t = Time::s_;
  const double unscaled = std::clamp(realSeconds, 0.0, config_.maxFrameTime);
  t.frameCount += 1;
  t.unscaledDeltaTime = unscaled;
  t.unscaledTime += unscaled;
  t.deltaTime = unscaled * t.timeScale;

  if (beginFrameHook) beginFrameHook();
  Dispatcher::main().drain();

  if (scene_) {
    // Fixed steps follow the scaled clock; the scaled frame time is advanced step by step so that
    // timed calls seen from a fixed step are consistent with it.
    accumulator_ += t.deltaTime;
    t.inFixedStep = true;
    while (accumulator_ >= config_.fixedStep - 1e-9) {
      accumulator_ -= config_.fixedStep;
      t.fixedTime += config_.fixedStep;
      scene_->fixedUpdate(config_.fixedStep);
    }
    t.inFixedStep = false;
  }
  t.time += t.deltaTime;

  if (scene_) {
    scene_->update(t.deltaTime, t.unscaledDeltaTime);
    scene_->lateUpdate();
    scene_->endOfFrame();
  }
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    switchScene(name);
  }
  if (scene_) {
    scene_->render(interpolationAlpha());
    if (renderHook) renderHook(*scene_, interpolationAlpha());
  }
  inFrame_ = false;
}

}  // namespace eng
