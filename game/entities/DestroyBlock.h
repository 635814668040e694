#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/entities/BonusItems.h"
#include "game/level/BonusTypes.h"

namespace eng {
class SpriteAnimator;
class SpriteRenderer;
}  // namespace eng

namespace game {

// A brick hit from below by the player's head: a small player bumps it, a big one smashes it into
// four pieces; a brick with a bonus releases it instead (a coin brick gives a coin a hit for 3 s
// after its first hit, and one more).
class DestroyBlock : public eng::Behaviour, public BonusItems {
 public:
  std::vector<std::string> normalSprites;
  std::vector<std::string> bonusSprites;
  std::vector<std::string> destroyedSprites;
  int spriteType = 0;
  std::string destroyTile;
  std::vector<eng::Vec3> path;
  bool active = true;
  eng::SpriteRenderer* render = nullptr;
  eng::SpriteAnimator* anim = nullptr;
  eng::Ref<eng::Entity> child;
  std::string emptySprite;
  bool canCoin = true;
  bool startedTimer = false;
  bool hasBonus = false;
  BonusType type = BonusType::Coin;

  static constexpr double kCoinWindow = 3;
  static constexpr double kRemoveDelay = 0.2;

  // The builder sets spriteType after creation, so the looks are taken at the first frame.
  void Start() override;
  void TriggerEnter2D(eng::Collider& other);
  void Collision();
  void instBonus();

 private:
  void breakApart();
  void closeCoinWindow();
  eng::Routine Remove();
  const std::string& entry(const std::vector<std::string>& list) const;
};

}  // namespace game
