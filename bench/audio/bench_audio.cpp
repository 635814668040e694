// Render speed of the synthesiser: the build renders every clip, so this is build time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "synth/ClipLibrary.h"

namespace {

// Each single-clip benchmark looks its source up by name once, then times nothing but the render
// call. A name the library lacks ends that benchmark with an error instead of a crash on a null
// pointer. The last benchmark walks the whole library in one pass.
void renderClip(benchmark::State& state, const char* name) {
  synth::ClipLibrary lib(HOPLANDS_AUDIO_SOURCES);
  const synth::ClipSource* src = lib.find(name);
  if (src == nullptr) {
    state.SkipWithError("clip source missing");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    synth::AudioBuffer clip = synth::ClipLibrary::render(*src);
    // The buffer dies with each pass, so its length is copied out for the counters below.
    seconds = clip.seconds();
    benchmark::DoNotOptimize(clip.samples.data());
  }
  state.counters["clip_s"] = seconds;
  // Audio seconds made per second of measured time: a 2 s clip rendered 10 times in 0.5 s gives
  // 40.
  state.counters["realtime_x"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderCoin(benchmark::State& state) { renderClip(state, "coinClip"); }
void BM_RenderExplosion(benchmark::State& state) { renderClip(state, "explosionClip"); }
void BM_RenderMainMusic(benchmark::State& state) { renderClip(state, "MainMusic"); }
void BM_RenderUndergroundMusic(benchmark::State& state) { renderClip(state, "UndergroundMusic"); }

void BM_RenderAllClips(benchmark::State& state) {
  synth::ClipLibrary lib(HOPLANDS_AUDIO_SOURCES);
  for (auto _ : state) {
    for (const synth::ClipSource& src : lib.sources()) {
      synth::AudioBuffer clip = synth::ClipLibrary::render(src);
      benchmark::DoNotOptimize(clip.samples.data());
    }
  }
  state.counters["clips"] = static_cast<double>(lib.sources().size());
}

}  // namespace

BENCHMARK(BM_RenderCoin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderExplosion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMainMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderUndergroundMusic)->Unit(benchmark::kMillisecond);
// One pass is fixed, so the library does not repeat the whole set to fill its minimum time.
BENCHMARK(BM_RenderAllClips)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
