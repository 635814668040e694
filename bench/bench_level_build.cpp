// Reading and building the largest level we make: a 2000 x 30 map with a full tile layer and 2000
// objects spread over the builder's layers, from file to the first frame of the level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "game/level/MapCheck.h"

namespace fs = std::filesystem;

namespace {

// A Tiled map is generated as text, written once to a temporary folder and then passed to the
// game's map check on each timed pass. Layers and objects draw their ids from one running counter,
// and positions come from one random generator, so the order of the layer calls shapes the map.
// The object counts add up to 2000.
constexpr int kWidth = 2000;
constexpr int kHeight = 30;

void objectLayer(std::ostringstream& m, int& id, const char* name, int count, const char* props, bool box,
                 std::mt19937& rng) {
  // Rows 2 to 26 keep each object's origin above the ground, which starts at row 27.
  std::uniform_int_distribution<int> col(2, kWidth - 3), row(2, kHeight - 4);
  m << " <objectgroup id=\"" << id++ << "\" name=\"" << name << "\">\n";
  for (int i = 0; i < count; ++i) {
    // Map positions are in pixels, 32 to a tile: column 10 becomes x 320.
    m << "  <object id=\"" << id++ << "\" x=\"" << col(rng) * 32 << "\" y=\"" << row(rng) * 32 << "\"";
    if (box) m << " width=\"" << 32 * 6 << "\" height=\"64\"";
    m << "><properties>" << props << "</properties></object>\n";
  }
  m << " </objectgroup>\n";
}

const fs::path& benchMap() {
  // The static is initialised on the first call, so later calls reuse the same file.
  static const fs::path path = [] {
    const fs::path dir =
        fs::temp_directory_path() / ("bench-level-" + std::to_string(std::random_device{}()));
    // The random number in the name keeps the folders of separate runs apart.
    fs::create_directories(dir);
    // A fixed seed, so repeated runs with the same standard library build the same level and their
    // times can be compared.
    std::mt19937 rng(11);
    std::ostringstream m;
    m << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\""
      << kWidth << "\" height=\"" << kHeight << "\" tilewidth=\"32\" tileheight=\"32\">\n"
      << " <layer id=\"1\" name=\"ground\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\">\n  <data encoding=\"csv\">\n";
    // The bottom three rows repeat tiles 1 to 4 and the rest is 0, meaning empty. The last cell
    // gets no comma, which would otherwise add an empty value.
    for (int r = 0; r < kHeight; ++r)
      for (int c = 0; c < kWidth; ++c)
        m << (r >= kHeight - 3 ? 1 + (c % 4) : 0) << (r == kHeight - 1 && c == kWidth - 1 ? "" : ",");
    m << "\n  </data>\n </layer>\n";
    // The tile layer already has id 1.
    int id = 2;
    const std::string p1 = "<property name=\"1\" value=\"";
    objectLayer(m, id, "player", 1, "", false, rng);
    objectLayer(m, id, "physics", 300, "", true, rng);
    objectLayer(m, id, "enemies_obstacles", 100, "", true, rng);
    objectLayer(m, id, "enemies", 300, (p1 + "turtle\"/>").c_str(), false, rng);
    objectLayer(m, id, "bonus_blocks", 300, (p1 + "coin_ice\"/>").c_str(), false, rng);
    objectLayer(m, id, "hidden_blocks", 100, (p1 + "star\"/>").c_str(), false, rng);
    objectLayer(m, id, "destroyable_blocks", 300, (p1 + "0\"/><property name=\"2\" value=\"coin\"/>").c_str(),
                false, rng);
    objectLayer(m, id, "coins", 580, "", false, rng);
    objectLayer(m, id, "checkpoint", 8, "", false, rng);
    objectLayer(m, id, "trap", 10, "", true, rng);
    objectLayer(m, id, "finish", 1, "", false, rng);
    m << "</map>\n";
    const fs::path file = dir / "big.tmx";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file) << m.str();
    return file;
  }();
  return path;
}

void BM_ReadAndBuildLevel(benchmark::State& state) {
  eng::SettingsStore::open("");
  const std::string file = benchMap().string();
  for (auto _ : state) {
    game::MapCheckResult r = game::checkMap(file, 1);
    if (!r.ok) state.SkipWithError(r.json.c_str());
    benchmark::DoNotOptimize(r);
  }
  // What one build made, so a build that quietly skips objects shows.
  int created = 0;
  // One more build, outside the timing, supplies the counts per slot that are summed here.
  const nlohmann::json summary = nlohmann::json::parse(game::checkMap(file, 1).json);
  for (auto& [slot, n] : summary["created"].items()) created += n.get<int>();
  state.counters["entities"] = created;
}
BENCHMARK(BM_ReadAndBuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
