#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/audio/LogCapture.h"

namespace game {
namespace {

// Every template the level scene can build, and the scene itself, name only sprites the art
// compiler made: a renamed or forgotten sprite shows here, not as an invisible enemy in play.
TEST(TemplateSprites, EveryTemplateOfTheLevelSceneFindsItsSprites) {
  ASSERT_TRUE(eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"))
      << eng::SpriteAtlas::instance().error();
  eng::SettingsStore::open("");
  GameManager::Instance().CurrentLevel = 1;
  LogCapture log;
  eng::Engine engine;
  GameScene::registerWith(engine, LevelSource::bundled());
  engine.loadSceneNow(GameScene::Name);
  engine.frame(1.0 / 60);
  for (const std::string& name : engine.templates().names()) engine.scene()->instantiate(name, {0, 0, 0});
  engine.frame(1.0 / 60);
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("no sprite named"), std::string::npos) << line;
  EXPECT_GT(engine.templates().names().size(), 80u);
}

}  // namespace
}  // namespace game
