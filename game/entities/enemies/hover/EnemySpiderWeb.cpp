#include "game/entities/enemies/hover/EnemySpiderWeb.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/player/BulletController.h"

namespace game {

void EnemySpiderWeb::OnTriggerEnter(eng::Collider& other) {
  if (other.entity().tag != "Bullet" || entity().destroyRequested()) return;
  BulletController* bullet = other.entity().getComponent<BulletController>();
  if (!bullet || !bullet->isActive) return;
  bullet->Disable();
  scene().destroy(&entity());
}

void EnemySpiderWeb::OnDestroy() {
  eng::Entity* spider = mainSpider.get();
  // The thread also goes when the spider itself is removed, and a dead spider has no life to lose.
  if (!spider || spider->destroyRequested()) return;
  if (auto* base = spider->getComponent<EnemyControllerBase>(); base && !base->isDead()) base->DecreaseLife();
}

}  // namespace game
