#include "game/level/GameManager.h"

namespace game {

GameManager& GameManager::Instance() {
  // Created on first use and never replaced, so its initial values apply once per run.
  static GameManager* instance = new GameManager();
  return *instance;
}

void GameManager::Reset() {
  gameStarted = false;
  mapBoundsMin = 0;
  score = 0;
  checkpointReached = false;
}

}  // namespace game
