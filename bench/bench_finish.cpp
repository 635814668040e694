// Logic cost per frame of finishing level 1 (the flag, the slide, the walk, the fade, then the
// paused panel counting the gems up) and of a full-screen house advert over the level. Each reports
// the slowest frame it saw as maxFrameMs (processor time of the game's thread): every frame should stay well
// under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameLaunch.h"
#include "game/services/AdOverlay.h"
#include "game/services/HouseAdNetwork.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Level 1 past its "Get Ready" overlay, no renderer.
struct Level1 {
  eng::Engine engine;
  Level1() {
    eng::SettingsStore::open("");
    eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
    game::launchGame(engine, {1, ""});
    for (int i = 0; i < 150; ++i) engine.frame(kFrame);
  }
  game::PlayerController& player() { return *game::GameManager::Instance().playerController; }
  // Puts the player in the air just left of the goal's pole, where the next step touches it.
  void toTheFlag() {
    eng::Entity* flag = engine.scene()->findWithTag("FinishFlag");
    player().rigid->setVelocity({0, 0});
    player().entity().setPosition({flag->position().x - 0.6f, 1.5f, 0});
  }
};

// This thread's processor time: a frame's own work, not the time the machine gave to others.
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Times each frame of `state`, keeping the slowest and when it came.
template <class Step>
void timedFrames(benchmark::State& state, Step step) {
  double worst = 0;
  int frame = 0, worstFrame = 0;
  for (auto _ : state) {
    const double t0 = threadMs();
    step();
    const double ms = threadMs() - t0;
    if (ms > worst) {
      worst = ms;
      worstFrame = frame;
    }
    ++frame;
  }
  state.counters["maxFrameMs"] = worst;
  state.counters["worstFrame"] = worstFrame;
}

// The whole goal sequence takes about 4 s of play; 420 frames also cover the panel's count-up.
void BM_GoalSequenceFrame(benchmark::State& state) {
  Level1 level;
  level.toTheFlag();
  timedFrames(state, [&] { level.engine.frame(kFrame); });
  state.counters["finished"] = level.player().isLevelFinished() ? 1 : 0;
  state.counters["timeScale"] = eng::Time::timeScale();
}
BENCHMARK(BM_GoalSequenceFrame)->Iterations(420);

// A rewarded house advert on the screen over the running level (its countdown, its close button).
void BM_AdvertOverlayFrame(benchmark::State& state) {
  Level1 level;
  game::AdOverlay::Open(*level.engine.scene(), game::AdFormat::Rewarded, 1000, {});
  timedFrames(state, [&] { level.engine.frame(kFrame); });
}
BENCHMARK(BM_AdvertOverlayFrame)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
