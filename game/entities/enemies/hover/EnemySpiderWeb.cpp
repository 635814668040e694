#include "game/entities/enemies/hover/EnemySpiderWeb.h"

#include "engine/core/Entity.h"
#include "game/entities/enemies/EnemyControllerBase.h"

namespace game {

void EnemySpiderWeb::OnDestroy() {
  eng::Entity* spider = mainSpider.get();
  // The thread also goes when the spider itself is removed, and a dead spider has no life to lose.
  if (!spider || spider->destroyRequested()) return;
  if (auto* base = spider->getComponent<EnemyControllerBase>(); base && !base->isDead()) base->DecreaseLife();
}

}  // namespace game
