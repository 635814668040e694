// Frames of the main menu's daily reward while its time request is out, for each way the time
// endpoint can fail (the local server of tools/timeserver on 127.0.0.1). The request runs on a
// worker: a frame should cost the same whether the server answers, refuses, stalls or floods.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/services/ToastController.h"
#include "game/store/DailyRewardPanel.h"
#include "game/store/TimeManager.h"
#include "game/ui/PanelParts.h"
#define HOPLANDS_SOURCE_MAPS HOPLANDS_SOURCE_ASSETS "/maps"
#include "tests/game/store/TimeServer.h"

namespace {

const char* const kModes[] = {"ok", "refuse", "stall", "huge", "garbage"};

void BM_DailyFrameWhileTheClockIsAsked(benchmark::State& state) {
  const std::string mode = kModes[state.range(0)];
  state.SetLabel(mode);
  TimeServer server(mode, "2026-12-24/08:00:00");
  if (!server.ready()) {
    state.SkipWithError("the time server did not start");
    return;
  }
  eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
  eng::SettingsStore::open("");
  eng::SettingsStore::instance().setInt("GiftDay", 2);
  eng::SettingsStore::instance().setString("_timer", "07:00:00");
  eng::SettingsStore::instance().setInt("_date", 20261224);
  game::TimeManager& clock = game::TimeManager::sharedInstance();
  clock.reset();
  clock._url = server.url();
  eng::Engine engine;
  game::registerToastTemplate(engine.templates());
  engine.registerScene("menu", [](eng::Scene& s) {
    s.addSystem<eng::UiSystem>(s)->setViewport(0, 0, 1280, 720);
    eng::Entity* canvas = game::panel::fill(s, "Canvas", nullptr);
    game::buildDailyRewardPanel(s, canvas);
    s.awaken(canvas);
  });
  engine.loadSceneNow("menu");
  double worst = 0;
  long pendingFrames = 0;
  for (auto _ : state) {
    if (!clock.fetching()) clock.startRequest();  // always a request out
    const auto start = std::chrono::steady_clock::now();
    engine.frame(1.0 / 60.0);
    worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ++pendingFrames;
  }
  state.counters["worst_frame_ms"] = worst * 1000;
  state.counters["requests"] = clock.requestCount();
  state.counters["frames"] = static_cast<double>(pendingFrames);
  clock.reset();
}
BENCHMARK(BM_DailyFrameWhileTheClockIsAsked)->DenseRange(0, 4)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
