/*
 * Everything happens from Awake: the sound, a jump of two tweens, the score and the coin count;
 * the end of the second tween destroys the entity.
 */
#include "game/entities/Coin_Bonus_Block.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"

namespace game {

void Coin_Bonus_Block::Awake() {
  if (GameMusicManager* m = LevelLinks::music()) m->PlayCoinSound();
  eng::Vec3 p = entity().position();
  p.y += 2.0f;
  entity().setPosition(p);
  tweens().moveY(&entity(), p.y + 2.8f, 0.3).ease(eng::Ease::OutCubic);
  // The delay equals the length of the rise, so the fall takes over y as the rise ends.
  tweens().moveY(&entity(), p.y, 0.3).delay(0.3).ease(eng::Ease::Linear).onComplete([this] { Destroy(); });
  LevelLinks::addScore(kPoints);
  LevelLinks::addCoins(1);
}

void Coin_Bonus_Block::Destroy() { scene().destroy(&entity()); }

}  // namespace game
