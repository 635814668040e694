#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Scene;
}

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// The swooping boss: from the start of the fight it waits 4 s, swoops 2 s along a U-shaped curve to
// a point 21.875 units to its left, waits 4 s, swoops back along the same curve, and so on. It turns
// to face each swoop.
class EnemyBoss6 : public eng::Behaviour {
 public:
  static constexpr int kPathPoints = 9;
  // The swoop's offsets from the starting place, in pixels at 32 to a unit.
  static constexpr std::array<eng::Vec2, kPathPoints> kPathPixels = {{{0, 0},
                                                                      {-50, -100},
                                                                      {-100, -200},
                                                                      {-200, -300},
                                                                      {-350, -350},
                                                                      {-500, -300},
                                                                      {-600, -200},
                                                                      {-650, -100},
                                                                      {-700, 0}}};
  static constexpr double kWaitSeconds = 4;
  static constexpr double kSwoopSeconds = 2;

  // The swoop cycle has been started.
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  // The leftward swoop; path2 is the same points the other way round.
  std::vector<eng::Vec3> path1;
  std::vector<eng::Vec3> path2;
  eng::AudioClip clip;

  EnemyBoss6();
  // No designer values: the curve and its times are the boss's own.
  void readFields(EnemyKindFields& f);
  // The swoop clip (clip table "EnemyBoss6.clip").
  void buildParts(eng::Scene& scene);
  void Awake() override;
  void Start() override;
  void Update() override;

  void moveLeft();
  void moveRight();
  void PlaySound();
  static float pixelsToUnit(float pixels) { return pixels * 0.03125f; }

 private:
  void swoop(const std::vector<eng::Vec3>& path, void (EnemyBoss6::*next)());
};

}  // namespace game
