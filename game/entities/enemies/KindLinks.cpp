/*
 * Answers the enemy kinds' questions about pause, view and player from the current state of the
 * engine and GameManager, keeping nothing itself.
 */
#include "game/entities/enemies/KindLinks.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/GameManager.h"

namespace game::KindLinks {

bool gamePaused() { return eng::Time::timeScale() == 0; }

float halfViewHeight() {
  const eng::Camera2D* cam = eng::Camera2D::main();
  return cam ? cam->viewHeight() * 0.5f : 7.0f;
}

eng::Entity* playerEntity() { return GameManager::Instance().player.get(); }

float playerDistanceX(float x) {
  const eng::Entity* p = playerEntity();
  // Without a player the infinity makes a "farther than" test pass and a "within" test fail.
  return p ? std::fabs(p->position().x - x) : kFar;
}

EnemyControllerBase* baseOf(eng::Entity& e) { return e.getComponent<EnemyControllerBase>(); }

}  // namespace game::KindLinks
