#include "game/level/MapCheck.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/level/GameManager.h"
#include "game/level/MapLoader.h"
#include "game/scenes/GameScene.h"

namespace game {
namespace {

// Map texts are whatever bytes the file holds: bytes that are not UTF-8 print as U+FFFD instead of
// stopping the linter.
std::string text(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json point(eng::Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

nlohmann::json tileLayerSummary(const eng::TmxMap& map) {
  nlohmann::json out = nlohmann::json::object();
  for (const eng::TmxLayer& layer : map.tileLayers) {
    long long filled = 0, gidSum = 0;
    for (const eng::TmxCell& c : layer.cells) {
      if (c.empty()) continue;
      ++filled;
      gidSum += c.gid;
    }
    out[layer.name] = {{"filled", filled}, {"gidSum", gidSum}};
  }
  return out;
}

nlohmann::json summary(const MapLoader& loader) {
  const GameManager& g = GameManager::Instance();
  const eng::TmxMap& map = *loader.TiledMap;
  nlohmann::json j;
  j["ok"] = true;
  j["mapWidth"] = g.mapWidth;
  j["maxScore"] = g.maxScore;
  j["mapBoundsMax"] = g.mapBoundsMax;
  j["bonusMapPosition"] = g.bonusMapPosition;
  j["BonusLevelType"] = static_cast<int>(g.BonusLevelType);
  j["bonusFallPosition"] = point(g.bonusFallPosition);
  j["bonusSpawnPosition"] = point(g.bonusSpawnPosition);
  j["bonusCloudsSpawn"] = point(g.bonusCloudsSpawn);
  if (const eng::Entity* p = g.player.get())
    j["player"] = nlohmann::json::array({p->position().x, p->position().y});
  else
    j["player"] = nullptr;
  j["created"] = nlohmann::json::object();
  for (const auto& [slot, n] : loader.created) j["created"][slot] = n;
  j["layers"] = nlohmann::json::array();
  for (const eng::TmxLayerRef& ref : map.layerOrder) j["layers"].push_back(map.layerName(ref));
  j["tileLayers"] = tileLayerSummary(map);
  return j;
}

}  // namespace

MapCheckResult checkMap(const std::string& mapFile, int level) {
  GameManager& g = GameManager::Instance();
  g.Reset();
  g.CurrentLevel = level;
  LevelSource source = LevelSource::bundled();
  source.mapOverride = mapFile;

  eng::Engine engine;
  GameScene::registerWith(engine, source);
  engine.registerScene("MapCheck", [&source](eng::Scene& scene) { GameScene::buildLevel(scene, source); });
  engine.loadSceneNow("MapCheck");
  engine.frame(1.0 / 60);

  const eng::Entity* node = engine.scene()->find("MapLoader");
  const MapLoader* loader = node ? node->getComponent<MapLoader>() : nullptr;
  MapCheckResult r;
  if (!loader || !loader->TiledMap) {
    r.json = text({{"ok", false}, {"error", loader ? loader->loadError : "no builder"}});
    return r;
  }
  r.ok = true;
  r.json = text(summary(*loader));
  return r;
}

}  // namespace game
