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

// An invisible bonus block (tag "Bonus_Block_Hidden"): its visible part "Bonus_Block_Object", its
// solid "Edges" and its "NearDetectors" are off until the player's head, still rising, hits it (or
// the item shop reveals it). Then it turns solid and used, and releases its item.
class Block_Bonus_Hidden : public eng::Behaviour, public BonusItems {
 public:
  std::vector<eng::Vec3> path;
  bool active = true;
  eng::SpriteRenderer* render = nullptr;
  eng::SpriteAnimator* anim = nullptr;
  eng::Ref<eng::Entity> child;
  eng::Ref<eng::Entity> edges;
  eng::Ref<eng::Entity> nearDetectors;
  BonusType type = BonusType::Coin;
  std::string emptySprite;

  static constexpr const char* kTag = "Bonus_Block_Hidden";

  void Awake() override;
  void TriggerEnter2D(eng::Collider& other);
  void Collision();
  void instBonus();
};

}  // namespace game
