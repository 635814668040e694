#pragma once
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "game/entities/enemies/EnemyKindFields.h"

namespace eng {
class Scene;
}

namespace game {

// The one table of kind behaviours: the name a template file gives as "behaviour" -> how to put
// that behaviour on an enemy. How to add a kind: game/entities/enemies/README.md.
struct EnemyKind {
  std::string name;
  // Reads the file's "behaviourFields" into a throwaway behaviour, so a fault stops the load.
  void (*check)(EnemyKindFields& fields) = nullptr;
  // Adds the behaviour to a freshly built enemy (before it wakes), with the file's field values,
  // and lets the kind build its companion entities.
  void (*add)(eng::Scene& scene, eng::Entity& enemy, EnemyKindFields& fields) = nullptr;
};

const std::vector<EnemyKind>& enemyKinds();
// Null for a name the table does not hold.
const EnemyKind* findEnemyKind(const std::string& name);

namespace detail {
template <class T>
void checkKind(EnemyKindFields& f) {
  T probe;
  probe.readFields(f);
  f.finish();
}
template <class T>
void addKind(eng::Scene& scene, eng::Entity& enemy, EnemyKindFields& f) {
  T* b = enemy.addComponent<T>();
  b->readFields(f);
  f.finish();
  // A kind with parts of its own (a sensor, a web, a trigger) builds them here.
  if constexpr (requires { b->buildParts(scene); }) b->buildParts(scene);
}
}  // namespace detail

}  // namespace game

// Put at the end of the kind's .cpp: HOPLANDS_ENEMY_KIND(EnemyBee). The class needs
// `void readFields(EnemyKindFields&)` and may have `void buildParts(eng::Scene&)`.
#define HOPLANDS_ENEMY_KIND(T)                                                           \
  namespace game {                                                                       \
  EnemyKind enemyKind_##T() { return {#T, &detail::checkKind<T>, &detail::addKind<T>}; } \
  }
