/*
 * Looks each object up in the GameManager hub at the moment of the call and caches nothing, so
 * callers see a replaced or vanished object at once. The player queries all go through player(),
 * and each picks its own answer for a missing one.
 */
#include "game/entities/LevelLinks.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Camera2D.h"
#include "game/audio/GameMusicManager.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"

namespace game {

GameMusicManager* LevelLinks::music() { return GameManager::Instance().MusicManager.get(); }

void LevelLinks::addScore(int points) {
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get())
    menus->UpdateScoreText(points, false);
}

void LevelLinks::addCoins(int coins) {
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get())
    menus->UpdateCoinsText(coins, false);
}

bool LevelLinks::inView(float x) {
  const eng::Camera2D* cam = eng::Camera2D::main();
  if (!cam) return true;
  const float hubWidth = GameManager::Instance().cameraWidth;
  const float width = hubWidth > 0 ? hubWidth : cam->viewWidth();
  // With a width of 20 and the camera at x = 100, the range is about 89 to 111, a little beyond
  // the view's edges at 90 and 110.
  return std::fabs(x - cam->entity().position().x) <= 0.55f * width;
}

PlayerController* LevelLinks::player() { return GameManager::Instance().playerController.get(); }

eng::Rigidbody* LevelLinks::playerBody() {
  PlayerController* p = player();
  // Null can also mean that the player exists but its rigid is not set, so callers must test the
  // result.
  return p ? p->rigid : nullptr;
}

bool LevelLinks::playerDead() {
  PlayerController* p = player();
  return p && p->GetDead();
}

int LevelLinks::playerLifes() {
  PlayerController* p = player();
  return p ? p->GetLifesCount() : 1;
}

}  // namespace game
