#include "game/scenes/GameLaunch.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/scenes/GameScene.h"

namespace game {

void launchGame(eng::Engine& engine, const LaunchOptions& options) {
  LevelSource source = LevelSource::bundled();
  source.mapOverride = options.mapFile;
  GameScene::registerWith(engine, source);
  GameManager& g = GameManager::Instance();
  if (options.level) {
    g.CurrentLevel = *options.level;
  } else {
    // Until the menu chooses, play on from the highest unlocked level.
    const int unlocked = eng::SettingsStore::instance().getInt(StaticStrings::PrefsMaxUnlockedLvl);
    g.CurrentLevel = std::clamp(unlocked, 1, StaticStrings::LevelsCount);
  }
  engine.loadSceneNow(GameScene::Name);
}

}  // namespace game
