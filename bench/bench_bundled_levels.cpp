// Reading and building every bundled level the way the level scene does when it starts (map file,
// tile layers, every entity from its template, the player), one after the other: the whole set
// should take well under a second. Each map also gets its own line, so a slow one stands out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/ContentRoot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/level/MapLoader.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelSource.h"

namespace fs = std::filesystem;

namespace {

struct BundledMap {
  int level;
  fs::path file;
};

const fs::path kMaps = fs::path(HOPLANDS_SOURCE_ASSETS) / "maps";

std::vector<BundledMap> bundledMaps() {
  std::vector<BundledMap> out;
  const std::regex name(R"(level(\d+)\.tmx)");
  for (const auto& e : fs::directory_iterator(kMaps)) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) out.push_back({std::stoi(m[1].str()), e.path()});
  }
  std::sort(out.begin(), out.end(),
            [](const BundledMap& a, const BundledMap& b) { return a.level < b.level; });
  return out;
}

// Builds level `level` from the bundled maps; the entities made, or -1 with `error` set.
int buildLevel(int level, std::string& error) {
  game::GameManager& g = game::GameManager::Instance();
  g.Reset();
  g.CurrentLevel = level;
  game::LevelSource source;
  source.mapsFolder = kMaps.string();
  eng::Engine engine;
  game::GameScene::registerWith(engine, source);
  engine.registerScene("Build", [&source](eng::Scene& scene) { game::GameScene::buildLevel(scene, source); });
  engine.loadSceneNow("Build");
  engine.frame(1.0 / 60);
  const eng::Entity* node = engine.scene()->find("MapLoader");
  const game::MapLoader* loader = node ? node->getComponent<game::MapLoader>() : nullptr;
  if (!loader || !loader->TiledMap) {
    error = "level " + std::to_string(level) + ": " + (loader ? loader->loadError : "no builder");
    return -1;
  }
  int made = 0;
  for (const auto& [slot, n] : loader->created) made += n;
  return made;
}

// What a game start has done before any level loads: the settings store and the sprite index.
void startGame() {
  eng::SettingsStore::open("");
  if (eng::SpriteAtlas::instance().size() == 0) eng::SpriteAtlas::instance().load(eng::ContentRoot::art());
}

void BM_BuildEveryBundledLevel(benchmark::State& state) {
  startGame();
  const std::vector<BundledMap> maps = bundledMaps();
  int made = 0;
  for (auto _ : state) {
    made = 0;
    for (const BundledMap& m : maps) {
      std::string error;
      const int n = buildLevel(m.level, error);
      if (n < 0) {
        state.SkipWithError(error.c_str());
        return;
      }
      made += n;
    }
  }
  state.counters["maps"] = static_cast<double>(maps.size());
  state.counters["entities"] = made;
  state.counters["per_map"] =
      benchmark::Counter(static_cast<double>(maps.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildBundledLevel(benchmark::State& state, int level) {
  startGame();
  int made = 0;
  for (auto _ : state) {
    std::string error;
    made = buildLevel(level, error);
    if (made < 0) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["entities"] = made;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("BM_BuildEveryBundledLevel", BM_BuildEveryBundledLevel)
      ->Unit(benchmark::kMillisecond);
  for (const BundledMap& m : bundledMaps())
    benchmark::RegisterBenchmark(("BM_BuildBundledLevel/level" + std::to_string(m.level)).c_str(),
                                 BM_BuildBundledLevel, m.level)
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
