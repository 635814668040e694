#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
}

namespace game {

// Where the castle ghosts come from (no map names one): in a castle level, every `every` seconds
// of play a ghost appears above the top of the view, `aheadOfPlayer` units ahead of the player, and
// drops towards it. One ghost at a time; none while the player is dead, finished or in the bonus
// area, nor once the level's boss is beaten. The ghost's own behaviour does the rest.
class EnemyGhostSpawner : public eng::Behaviour {
 public:
  std::string ghostPrefab = "ghostPrefab";
  float firstDelay = 5;
  float every = 10;
  float aheadOfPlayer = 5;
  float aboveView = 1;  // how far above the view's top edge it appears

  // Castle levels are the multiples of ten.
  static bool hauntsLevel(int level) { return level >= 1 && level % 10 == 0; }

  void Start() override;
  void Spawn();

  const eng::Entity* lastGhost() const { return ghost_.get(); }

 private:
  eng::Ref<eng::Entity> ghost_;

  // The level is won from the boss's defeat on; the level result follows 3 s later.
  bool bossBeaten();
};

}  // namespace game
