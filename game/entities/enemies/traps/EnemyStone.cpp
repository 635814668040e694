/*
 * Gives the stone its downward velocity once, in Start, and leaves the motion to the rigidbody
 * afterwards; the sound plays only if the stone's x is in view at that moment.
 */
#include "game/entities/enemies/traps/EnemyStone.h"

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"

namespace game {

void EnemyStone::Start() {
  if (LevelLinks::inView(entity().position().x))
    if (GameMusicManager* m = LevelLinks::music()) m->PlayEnemyStoneSound();
  if (auto* rb = entity().getComponent<eng::Rigidbody>()) rb->setVelocity({0, -kFallSpeed});
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyStone)
