/*
 * Fills the registry with enemy, block and platform templates in turn; enemy files are read here
 * unless already loaded, and broken ones leave no enemy slots to register.
 */
#include "game/templates/EntityTemplates.h"

#include "game/templates/BlockTemplateData.h"
#include "game/templates/BlockTemplates.h"
#include "game/templates/EnemyTemplateData.h"
#include "game/templates/EnemyTemplates.h"
#include "game/templates/PlatformTemplates.h"

namespace game {

void registerEntityTemplates(eng::TemplateRegistry& registry) {
  registerEnemyTemplates(registry, EnemyTemplateData::shipped());
  registerBlockTemplates(registry, BlockTemplateData::shipped());
  registerPlatformTemplates(registry);
}

}  // namespace game
