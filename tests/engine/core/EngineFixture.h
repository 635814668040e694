#pragma once
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"

// An engine with one empty scene, stepped by hand at 60 frames a second.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  eng::Engine engine;

  void SetUp() override {
    engine.registerScene("empty", [](eng::Scene&) {});
    engine.loadSceneNow("empty");
  }
  eng::Scene& scene() { return *engine.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Steps until `seconds` of scaled time have passed (at the current time scale).
  void runFor(double seconds) {
    const double end = eng::Time::time() + seconds - 1e-9;
    while (eng::Time::time() < end) engine.frame(kFrame);
  }
  template <class T>
  T* spawn(const std::string& name = "e") {
    eng::Entity* e = scene().createEntity(name);
    T* b = e->addComponent<T>();
    scene().awaken(e);
    return b;
  }
};
