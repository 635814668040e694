// Cost of the level's sound calls: an effect on a temporary source through a whole frame, a
// one-shot into the real mixer (on SDL's dummy driver), and a cached clip lookup.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "game/audio/GameMusicManager.h"
#include "game/templates/AudioTemplates.h"

namespace {

const std::string kClips = std::string(HOPLANDS_BUILT_ASSETS) + "/audio";

// Ten effects a frame with the music playing, the temporary sources made and destroyed.
void BM_EffectsPerFrame(benchmark::State& state) {
  auto& device = eng::AudioDevice::instance();
  device.setClipFolder(kClips);
  device.useSilent();
  eng::Engine engine;
  game::registerAudioTemplates(engine.templates());
  game::GameMusicManager* music = nullptr;
  engine.registerScene("GameScene", [&](eng::Scene& s) {
    music = s.instantiate("GameMusicManager", {0, 0})->getComponent<game::GameMusicManager>();
  });
  engine.loadSceneNow("GameScene");
  music->PlayMainMusic();
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) music->PlayCoinSound();
    engine.frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_EffectsPerFrame);

void BM_MixerOneShot(benchmark::State& state) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto& device = eng::AudioDevice::instance();
  device.setClipFolder(kClips);
  if (!device.useMixer()) {
    state.SkipWithError("no sound device");
    return;
  }
  const eng::AudioClip coin = device.loadClip("coinClip");
  device.playOneShot(coin);
  int n = 0;
  for (auto _ : state) {
    device.playOneShot(coin);
    // Keep the channels from filling up: the timing is of starting a sound, not of growing.
    if (++n % 64 == 0) {
      state.PauseTiming();
      device.useMixer();
      device.playOneShot(coin);  // decodes the clip again, outside the timing
      state.ResumeTiming();
    }
  }
  device.useSilent();
}
BENCHMARK(BM_MixerOneShot);

void BM_LoadClipCached(benchmark::State& state) {
  auto& device = eng::AudioDevice::instance();
  device.setClipFolder(kClips);
  device.loadClip("coinClip");
  for (auto _ : state) benchmark::DoNotOptimize(device.loadClip("coinClip"));
}
BENCHMARK(BM_LoadClipCached);

}  // namespace

BENCHMARK_MAIN();
