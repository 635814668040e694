/*
 * Expands the kind list into function declarations, then into the calls that fill one table,
 * searched linearly by exact name.
 */
#include "game/entities/enemies/EnemyKinds.h"

namespace game {

#define ENEMY_KIND(T) EnemyKind enemyKind_##T();
#include "game/entities/enemies/EnemyKindList.h"
#undef ENEMY_KIND

const std::vector<EnemyKind>& enemyKinds() {
  // Built on the first call and never changed, so pointers from findEnemyKind() stay valid.
  static const std::vector<EnemyKind> kinds = {
#define ENEMY_KIND(T) enemyKind_##T(),
#include "game/entities/enemies/EnemyKindList.h"
#undef ENEMY_KIND
  };
  return kinds;
}

const EnemyKind* findEnemyKind(const std::string& name) {
  for (const EnemyKind& k : enemyKinds())
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace game
