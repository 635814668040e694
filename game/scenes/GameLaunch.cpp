#include "game/scenes/GameLaunch.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/Media.h"
#include "game/store/Purchases.h"
#include "game/store/TimeManager.h"

namespace game {

void launchGame(eng::Engine& engine, const LaunchOptions& options) {
  LevelSource source = LevelSource::bundled();
  source.mapOverride = options.mapFile;
  GameScene::registerWith(engine, source);
  MenuScene::registerWith(engine, {.requestFrameRate = !options.frameRateGiven});
  if (!options.ads.empty()) HouseAdConfig::commandLineFill = HouseAdConfig::parseFill(options.ads);
  // Both scenes show adverts: the slots start loading as the game starts.
  Media::Initialize();
  TimeManager::sharedInstance()._url = options.timeUrl.value_or(TimeManager::kDefaultUrl);
  GameManager& g = GameManager::Instance();
  if (options.level) {
    g.CurrentLevel = *options.level;
  } else if (!options.mapFile.empty()) {
    // A designer's map without a level number plays as the highest level unlocked.
    const int unlocked = eng::SettingsStore::instance().getInt(StaticStrings::PrefsMaxUnlockedLvl);
    g.CurrentLevel = std::clamp(unlocked, 1, StaticStrings::LevelsCount);
  } else {
    engine.loadSceneNow(MenuScene::Name);
    return;
  }
  engine.loadSceneNow(GameScene::Name);
}

void endGame() {
  Media::Shutdown();
  Purchases::Shutdown();
  TimeManager::sharedInstance().reset();  // a request still out is dropped before the program ends
}

}  // namespace game
