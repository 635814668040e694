// Maps written to hurt: how long the reader and the layer setup take on the shapes that once
// took minutes or gigabytes (huge empty layers, many layers of one name, thousands of tilesets
// under thousands of layers). Each should stay in milliseconds and a few tens of MB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/TileLayerRenderer.h"
#include "engine/tiled/TmxReader.h"

namespace {

std::string map(const std::string& body) {
  return "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"4096\" "
         "height=\"4096\" tilewidth=\"16\" tileheight=\"16\">" +
         body + "</map>";
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

void read(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    eng::TmxLoadResult r = eng::TmxReader::loadFromText(text, ".");
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r);
  }
}

void BM_EmptyHugeLayers(benchmark::State& state) { read(state, map(repeat("<layer name=\"sky\"/>", 64))); }
BENCHMARK(BM_EmptyHugeLayers)->Unit(benchmark::kMillisecond);

void BM_LayersOfOneName(benchmark::State& state) {
  read(state, map(repeat("<objectgroup name=\"coins\"/>", static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_LayersOfOneName)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 1000 tilesets under 10,000 one-cell layers: the layers share one sorted list of tile sheets.
void BM_ManyTilesetsUnderManyLayers(benchmark::State& state) {
  std::string tilesets;
  for (int gid = 1; gid <= 1000; ++gid)
    tilesets += "<tileset firstgid=\"" + std::to_string(gid) +
                "\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\" columns=\"1\"/>";
  const std::string layer = "<layer width=\"1\" height=\"1\"><data encoding=\"csv\">7</data></layer>";
  eng::TmxLoadResult r = eng::TmxReader::loadFromText(map(tilesets + repeat(layer, 10000)), ".");
  if (!r.ok()) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  for (auto _ : state) {
    std::vector<eng::TileLayerRenderer> layers(r.map->tileLayers.size());
    const auto sheets = eng::TileLayerRenderer::sheetsOf(*r.map);
    for (size_t i = 0; i < layers.size(); ++i) layers[i].setFromTmx(*r.map, r.map->tileLayers[i], sheets);
    benchmark::DoNotOptimize(layers.data());
  }
}
BENCHMARK(BM_ManyTilesetsUnderManyLayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
