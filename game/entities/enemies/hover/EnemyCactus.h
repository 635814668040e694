#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Rises out of the ground while the player keeps away (more than 3 units), stays up a while and
// sinks back; it waits below for as long as the player stands close.
class EnemyCactus : public eng::Behaviour {
 public:
  float moveYDistance = 5;
  float moveTime = 1.5f;
  float moveDelay = 3;
  float initY = 0;
  float moveToY = 0;
  EnemyControllerBase* baseScript = nullptr;
  bool firstStart = false;

  // Closer than this (horizontally) the player keeps the cactus down.
  static constexpr float kPlayerTooClose = 3.0f;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void startMovement();
  void moveBack();

 private:
  eng::Routine RiseWhenClear();
};

}  // namespace game
