#include "game/menu/LevelStartEvent.h"

#include "game/services/Analytics.h"

namespace game {

// Straight to the main service: the level start is not one of the events both services get.
void LevelStartEvent::Log(int level) { Analytics::Main().LogEvent(Name(level), {{"level", "level_game"}}); }

}  // namespace game
