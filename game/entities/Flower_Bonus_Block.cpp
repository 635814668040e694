/*
 * Plays the appear sound and raises the flower 2 units on creation; nothing here moves or removes
 * it afterwards.
 */
#include "game/entities/Flower_Bonus_Block.h"

#include "engine/core/Entity.h"
#include "engine/core/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"

namespace game {

void Flower_Bonus_Block::Awake() {
  if (GameMusicManager* m = LevelLinks::music()) m->PlayMushroomAppearSound();
  tweens().moveY(&entity(), entity().position().y + 2.0f, 1.0);
}

}  // namespace game
