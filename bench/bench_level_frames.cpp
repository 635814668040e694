// Frame cost of playing a bundled level as a player sees it: the level scene with its HUD, the
// bot's recorded run of the level fed in as keys, and every frame drawn by the software renderer at
// 774 x 448, from the first frame to the level-finish panel. Level 1 is the yardstick; the busiest
// levels of the later worlds should stay within twice its cost. Counters: ms per frame (mean and the
// slowest 5 %), the frames played, and how many things were drawn per frame at most.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/ScriptedInput.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/ContentRoot.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/scenes/GameLaunch.h"

namespace {

const std::string kRuns = HOPLANDS_SOURCE_ASSETS "/maps/runs/";

// The frames of a recorded run up to its level-finish panel, from its "# result:" line.
long runFrames(const std::string& path) {
  std::ifstream in(path);
  const std::regex frames(R"("frames":(\d+))");
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (line.rfind("# result:", 0) == 0 && std::regex_search(line, m, frames)) return std::stol(m[1].str());
  }
  return 0;
}

struct Game {
  std::unique_ptr<eng::Renderer> renderer;
  eng::Engine engine;
  ScriptedInput script;
  long frame = -1;

  bool start(int level, std::string& error) {
    eng::SettingsStore::open("");
    eng::Random::seed(1);
    eng::SpriteAtlas::instance().load(eng::ContentRoot::art());
    eng::SpriteAtlas::instance().prefetchPictures();
    eng::AudioDevice::instance().setClipFolder(eng::ContentRoot::audio());
    eng::Renderer::Config c;
    c.headless = true;
    renderer = eng::Renderer::create(c, &error);
    if (!renderer) return false;
    eng::Font::setDefaultFile(eng::ContentRoot::fonts() + "/DejaVuSans-Bold.ttf");
    if (!script.load(kRuns + "level" + std::to_string(level) + ".txt", error)) return false;
    engine.beginFrameHook = [this] {
      eng::Input::instance().beginFrame();
      script.apply(++frame, eng::Input::instance());
    };
    game::launchGame(engine, {level, "", "none", false, std::string()});
    return true;
  }
  ~Game() {
    game::endGame();
    eng::SpriteAtlas::instance().releaseTextures();
  }
};

void BM_PlayRecordedRunDrawingEveryFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const long frames = runFrames(kRuns + "level" + std::to_string(level) + ".txt");
  if (frames <= 0) {
    state.SkipWithError("no recorded run for this level");
    return;
  }
  std::vector<double> ms;
  size_t mostDrawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>();
    std::string error;
    if (!game->start(level, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.ResumeTiming();
    for (long f = 0; f < frames; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      game->engine.frame(1.0 / 60);
      SDL_RenderFlush(game->renderer->sdl());
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (eng::RenderSystem* rs = eng::RenderSystem::of(*game->engine.scene()))
        mostDrawn = std::max(mostDrawn, rs->lastDrawCount());
    }
    state.PauseTiming();
    // A run that no longer reaches its level's end measures some other game.
    if (eng::SettingsStore::instance().getInt("POINTS" + std::to_string(level)) <= 0) {
      state.SkipWithError("the recorded run no longer finishes its level");
      return;
    }
    game.reset();
    state.ResumeTiming();
  }
  double sum = 0;
  for (double v : ms) sum += v;
  std::sort(ms.begin(), ms.end());
  state.counters["ms_per_frame"] = ms.empty() ? 0 : sum / static_cast<double>(ms.size());
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["most_drawn"] = static_cast<double>(mostDrawn);
}
// Level 1, then one level of each later world with the most on its map (62-79: 69 holds the most).
BENCHMARK(BM_PlayRecordedRunDrawingEveryFrame)
    ->Arg(1)
    ->Arg(29)
    ->Arg(47)
    ->Arg(68)
    ->Arg(69)
    ->Arg(76)
    ->Arg(79)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
