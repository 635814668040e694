#include "game/entities/enemies/hover/EnemyCactus.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/entities/enemies/KindLinks.h"
#include "game/level/SortingOrders.h"

namespace game {

void EnemyCactus::readFields(EnemyKindFields& f) {
  f.read("moveYDistance", moveYDistance);
  f.read("moveTime", moveTime);
  f.read("moveDelay", moveDelay);
}

void EnemyCactus::Awake() {
  baseScript = KindLinks::baseOf(entity());
  // It rises out of the ground, so it is drawn behind the ground's tiles.
  if (auto* r = entity().getComponent<eng::SpriteRenderer>())
    r->sortingOrder = SortingOrders::TilesBehind - 1;
}

void EnemyCactus::Start() {
  initY = entity().position().y;
  moveToY = initY + moveYDistance;
}

void EnemyCactus::Update() {
  if (KindLinks::gamePaused() || !baseScript || firstStart || !baseScript->Started()) return;
  firstStart = true;
  // Cacti side by side do not rise in step.
  invoke(&EnemyCactus::startMovement, (eng::Random::value() + 0.01) * 0.5);
}

void EnemyCactus::startMovement() { startRoutine(RiseWhenClear()); }

eng::Routine EnemyCactus::RiseWhenClear() {
  for (;;) {
    co_await eng::wait(moveDelay);
    if (KindLinks::playerDistanceX(entity().position().x) > kPlayerTooClose) break;
  }
  // A dead cactus is the base's to fade or throw; a rise would hold it in the air.
  if (baseScript->isDead()) co_return;
  tweens().moveY(&entity(), moveToY, moveTime).channel("cactusMove").onComplete([this] { moveBack(); });
}

void EnemyCactus::moveBack() {
  if (baseScript->isDead()) return;
  tweens().moveY(&entity(), initY, moveTime).delay(moveDelay).channel("cactusMove").onComplete([this] {
    startMovement();
  });
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyCactus)
