#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Leaps from below the view to near its top and falls back, upside down on the way down; the
// first leap comes after a random wait of up to a second, every later one `delay` s after landing.
class EnemyFireball : public eng::Behaviour {
 public:
  float delay = 2;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  float initY = 0;
  float moveTo = 0;
  eng::SpriteRenderer* render = nullptr;
  float delayInit = 0;

  static constexpr double kLegTime = 1.0;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void moveUp();
  void moveDown();
};

}  // namespace game
