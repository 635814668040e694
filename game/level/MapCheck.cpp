/*
 * Builds one map as a level and reports the outcome as JSON. checkMap() prepares the shared
 * GameManager, loads a scene through GameScene, runs one frame, and then reads the MapLoader and
 * the GameManager for the figures. If the loader holds no map, the answer is its error plus the
 * warnings that a second reading of the file allows. GameManager and the sprite atlas outlive a
 * check, so their state is set or noted before the build starts.
 */
#include "game/level/MapCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tiled/TmxReader.h"
#include "game/level/GameManager.h"
#include "game/level/MapLoader.h"
#include "game/level/MapWarnings.h"
#include "game/scenes/GameScene.h"

namespace game {
namespace {

// Map texts are whatever bytes the file holds: bytes that are not UTF-8 print as U+FFFD instead of
// stopping the linter.
std::string text(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json point(eng::Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

// The two numbers act as a fingerprint of a layer. Replacing gid 5 by gid 8 leaves filled alone
// but raises gidSum by 3, while swapping two cells changes neither. Layers that share a name share
// one entry, and the last one stays.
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

// The loader must hold a map, as it is dereferenced without a test. Most figures come from
// GameManager, where the build left them, so this has to run before another level is built.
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

// The sprites the build asked for in vain: the atlas' misses after the build less those before.
std::vector<std::string> newlyMissing(const std::vector<std::string>& before) {
  std::vector<std::string> out;
  // The binary search depends on the earlier list of missing names being sorted.
  for (const std::string& name : eng::SpriteAtlas::instance().missingNames())
    if (!std::binary_search(before.begin(), before.end(), name)) out.push_back(name);
  return out;
}

// A map that was read but not built still gets the warnings about what it holds.
nlohmann::json failure(const std::string& error, const std::string& mapFile, const LevelSource& source,
                       int level) {
  // The file is read again because the loader keeps no map when loading or validation fails. The
  // warnings are then made without a loader, from the map alone.
  nlohmann::json j{{"ok", false}, {"error", error}};
  const eng::TmxLoadResult read =
      eng::TmxReader::load(mapFile, source.folderFor(level), source.sharedFolderFor(level));
  if (read.ok()) j["warnings"] = mapWarnings({*read.map, nullptr, level, {}});
  return j;
}

}  // namespace

MapCheckResult checkMap(const std::string& mapFile, int level, const std::string& atlasDir) {
  GameManager& g = GameManager::Instance();
  g.Reset();
  // MapLoader::Start() picks its map by this number, so it is set before the scene is loaded.
  g.CurrentLevel = level;
  LevelSource source = LevelSource::bundled();
  source.mapOverride = mapFile;

  // The entities look their sprites up as they are built: the index is enough, no pictures.
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  std::string atlasProblem;
  if (atlas.size() == 0 && !atlas.load(atlasDir)) atlasProblem = atlas.error();
  // The atlas goes on collecting misses for as long as it lives; this copy separates earlier ones
  // from those of this build.
  const std::vector<std::string> missingBefore = atlas.missingNames();

  eng::Engine engine;
  GameScene::registerWith(engine, source);
  // The lambda refers to source, which is declared before engine and therefore outlives it.
  engine.registerScene("MapCheck", [&source](eng::Scene& scene) { GameScene::buildLevel(scene, source); });
  engine.loadSceneNow("MapCheck");
  engine.frame(1.0 / 60);

  const eng::Entity* node = engine.scene()->find("MapLoader");
  const MapLoader* loader = node ? node->getComponent<MapLoader>() : nullptr;
  MapCheckResult r;
  if (!loader || !loader->TiledMap) {
    r.json = text(failure(loader ? loader->loadError : "no builder", mapFile, source, level));
    return r;
  }
  nlohmann::json j = summary(*loader);
  MapLintInput lint{*loader->TiledMap, loader, level, {}};
  // Without an index the lookups would say nothing about the sprites, so the list stays empty and
  // one warning below reports that they were not checked.
  if (atlasProblem.empty()) lint.missingSprites = newlyMissing(missingBefore);
  nlohmann::json warnings = mapWarnings(lint);
  if (!atlasProblem.empty()) warnings.push_back("sprites not checked: " + atlasProblem);
  j["warnings"] = std::move(warnings);
  r.ok = true;
  r.json = text(j);
  return r;
}

}  // namespace game
