#include "game/entities/Diamond_Bonus_Block.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

namespace game {

void Diamond_Bonus_Block::Awake() {
  tweens().moveY(&entity(), entity().position().y + 3.2f, 1.0).onComplete([this] { Animate(); });
}

void Diamond_Bonus_Block::Animate() {
  const eng::Vec3 p = entity().position();
  // Each loop starts where the diamond hovers, dips and comes back: a smooth bob.
  tweens().movePath(&entity(), {p, {p.x, p.y - 0.35f, p.z}, p}, 1.0).loop();
  startRoutine(Disable());
}

eng::Routine Diamond_Bonus_Block::Disable() {
  co_await eng::wait(kLifetime);
  scene().destroy(&entity());
}

}  // namespace game
