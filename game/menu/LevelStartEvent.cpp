#include "game/menu/LevelStartEvent.h"

#include "engine/core/Log.h"

namespace game {

void LevelStartEvent::Log(int level) {
  // The one place the menu's level-start event leaves the game.
  eng::logLine("analytics: " + Name(level) + " level=level_game");
}

}  // namespace game
