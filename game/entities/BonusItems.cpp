/*
 * Maps a bonus type to a template and creates it at the block, with only the balloon needing a
 * second step to start its descent.
 */
#include "game/entities/BonusItems.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/entities/Baloon_Bonus_Block.h"
#include "game/entities/LevelLinks.h"

namespace game {

eng::Entity* BonusItems::release(eng::Scene& scene, BonusType type, eng::Vec3 at) const {
  switch (type) {
    case BonusType::Coin:
      return scene.instantiate(coin, at);
    case BonusType::Diamond:
      return scene.instantiate(diamond, at);
    case BonusType::Star:
      return scene.instantiate(star, at);
    case BonusType::Mushroom:
      // Exactly one life gives the mushroom; any other count gives the flower.
      return scene.instantiate(LevelLinks::playerLifes() == 1 ? mushroom : flower, at);
    case BonusType::Baloon: {
      // Only x comes from the block; its y goes to start() as the height to sink towards.
      eng::Entity* b = scene.instantiate(baloon, {at.x, kBaloonStartY, 0});
      if (auto* balloon = b ? b->getComponent<Baloon_Bonus_Block>() : nullptr) balloon->start(at.y);
      return b;
    }
  }
  return nullptr;
}

}  // namespace game
