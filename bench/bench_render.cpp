// Frame cost of the world pass with the software renderer at 774 x 448: many sprites over a
// level-sized tile layer, as headless runs and screenshots draw it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayerRenderer.h"

namespace {

// The engine is declared after the renderer and is therefore destroyed before it. The tiles
// pointer belongs to the scene's layer entity and is only filled in while the scene is being
// built.
struct Setup {
  std::unique_ptr<eng::Renderer> renderer;
  eng::Engine engine;
  eng::TileLayerRenderer* tiles = nullptr;

  // `sprites` sprites spread over the view (a fraction of them facing left), a 200 x 30 layer.
  Setup(int sprites, bool mirrored) {
    eng::Renderer::Config c;
    c.headless = true;
    renderer = eng::Renderer::create(c);
    eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
    // Pictures the atlas does not have are left out of the pool, and with an empty pool the
    // sprites are created without a picture.
    std::vector<const eng::Sprite*> pool;
    for (const char* n : {"coin_0", "tile_w1_block", "tile_w1_brick", "block_bonus_0", "tile_w1_bush_l"})
      if (const eng::Sprite* s = eng::SpriteAtlas::instance().find(n)) pool.push_back(s);
    engine.registerScene("bench", [&](eng::Scene& s) {
      s.addSystem<eng::RenderSystem>(s);
      eng::Entity* cam = s.createEntity("camera");
      cam->setLocalPosition({100, 0, -10});
      cam->addComponent<eng::Camera2D>();
      eng::Entity* layer = s.createEntity("layer");
      layer->setLocalPosition({0, 7, 0});
      tiles = layer->addComponent<eng::TileLayerRenderer>();
      eng::TileSheet sheet;
      sheet.imagePath = HOPLANDS_SOURCE_ASSETS "/maps/tilesets/w1.png";
      sheet.columns = 8;
      sheet.count = 35;
      tiles->addTileSheet(sheet);
      // A fixed seed gives the same tiles and positions on every run, so timings can be compared.
      std::mt19937 rng(7);
      std::vector<uint32_t> gids(200 * 30);
      // About six cells in ten get a gid from 1 to 35, the number of tiles in the sheet; the rest
      // are 0, the empty cell in TMX numbering.
      for (auto& g : gids) g = rng() % 10 < 6 ? 1 + rng() % 35 : 0;
      tiles->setGrid(200, 30, gids);
      for (int i = 0; i < sprites; ++i) {
        eng::Entity* e = s.createEntity("sprite");
        // Positions fall in x 88 to 112 and y -7 to 7, centred on the camera at (100, 0).
        e->setLocalPosition({88.0f + static_cast<float>(rng() % 2400) / 100.0f,
                             -7.0f + static_cast<float>(rng() % 1400) / 100.0f, 0});
        // A half turn about the y axis makes a sprite face left; only odd indices get it, hence
        // half of them.
        if (mirrored && i % 2) e->setLocalRotation({0, 180, 0});
        auto* r = e->addComponent<eng::SpriteRenderer>();
        if (!pool.empty()) r->setSprite(pool[static_cast<size_t>(i) % pool.size()]);
        // Orders 0 to 6 repeat in creation order, so neighbours in the list differ and the draw
        // order has real sorting to do: about 286 of 2000 sprites share each value.
        r->sortingOrder = i % 7;
      }
    });
    engine.loadSceneNow("bench");
  }
  ~Setup() {
    engine.loadSceneNow("bench");
    eng::SpriteAtlas::instance().releaseTextures();
  }
};

void BM_WorldPass(benchmark::State& state) {
  Setup s(static_cast<int>(state.range(0)), state.range(1) != 0);
  // Checked before the loop, which dereferences the renderer on every pass.
  if (!s.renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  for (auto _ : state) {
    s.engine.scene()->render(1.0);
    // SDL queues draw calls; flushing makes the software renderer do the pixel work inside the
    // timed loop instead of leaving it pending.
    SDL_RenderFlush(s.renderer->sdl());
  }
  // Both counters describe the last pass. The loop only renders and never steps the engine, so the
  // scene stays the same between passes.
  state.counters["cells"] = s.tiles->lastDrawnCells();
  state.counters["drawables"] =
      static_cast<double>(eng::RenderSystem::of(*s.engine.scene())->lastDrawCount());
}
// Sprites, then whether half of them face left (drawn through the rotating copy).
BENCHMARK(BM_WorldPass)->Args({0, 0})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

void BM_DrawOrderOnly(benchmark::State& state) {
  Setup s(2000, false);
  // Nothing is drawn here: this isolates the ordering share of the 2000-sprite case in
  // BM_WorldPass.
  for (auto _ : state) benchmark::DoNotOptimize(eng::RenderSystem::of(*s.engine.scene())->drawOrder());
}
BENCHMARK(BM_DrawOrderOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
