#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/entities/BonusItems.h"
#include "game/level/BonusTypes.h"

namespace eng {
class SpriteAnimator;
class SpriteRenderer;
}  // namespace eng

namespace game {

// A bonus block: hit once from below by the player's head, it shows its used look, bumps and
// releases its item.
class Block_Bonus : public eng::Behaviour, public BonusItems {
 public:
  std::vector<eng::Vec3> path;
  bool active = true;
  eng::SpriteRenderer* render = nullptr;
  eng::SpriteAnimator* anim = nullptr;
  eng::Ref<eng::Entity> child;
  std::string emptySprite;
  BonusType type = BonusType::Coin;

  void Awake() override;
  void TriggerEnter2D(eng::Collider& other);
  void Collision();
  void instBonus();
};

}  // namespace game
