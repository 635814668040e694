#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace eng {
class Collider;
class Scene;
class Rigidbody;
class SpriteRenderer;
}  // namespace eng

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Sits still and leaps the way it faces every 3 s, showing its jump frames, and stops dead when
// its feet (EnemyFrogTrigger) meet the ground.
class EnemyFrog : public eng::Behaviour {
 public:
  float xVel = 10;
  float yVel = 10;
  std::vector<std::string> jumpSprites;
  eng::Rigidbody* rigid = nullptr;
  eng::SpriteRenderer* render = nullptr;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;

  static constexpr double kJumpEvery = 3.0;
  static constexpr double kJumpFrame = 0.2;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  // The feet sensor, a child trigger under the body that sees only the ground.
  void buildParts(eng::Scene& scene);
  void Awake() override;
  void Update() override;
  void Jump();
  // From the feet sensor.
  void TriggerEnter2D(eng::Collider& other);

 private:
  int jumpAnimation_ = 0;
  eng::Routine JumpAnimation();
};

}  // namespace game
