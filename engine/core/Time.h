#pragma once

namespace eng {

struct TimeState {
  double deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02;
  double time = 0, unscaledTime = 0, fixedTime = 0;
  double timeScale = 1;
  long long frameCount = 0;
  bool inFixedStep = false;
};

// The clocks of the running engine. Scaled values stand still at time scale 0 (the pause);
// unscaled ones and the real-time clock keep going.
class Time {
 public:
  // Inside a fixed step this is the fixed step, as physics-step rules expect.
  static double deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static double unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static double fixedDeltaTime() { return s_.fixedDeltaTime; }
  static double time() { return s_.time; }
  static double unscaledTime() { return s_.unscaledTime; }
  static double fixedTime() { return s_.fixedTime; }
  static double realtimeSinceStartup() { return s_.unscaledTime; }
  static double timeScale() { return s_.timeScale; }
  static void setTimeScale(double scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static long long frameCount() { return s_.frameCount; }
  // True while fixed steps run, so that deltaTime() answers the fixed step there.
  static bool inFixedStep() { return s_.inFixedStep; }

 private:
  friend class Engine;
  friend class TimeTestAccess;
  using State = TimeState;
  static inline State s_{};
  static void reset() { s_ = State{}; }
};

}  // namespace eng
