// Frame cost of the engine core: many behaviours with an Update and a pending timed call, and many
// running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace {

// Both benchmarks fill a scene when it loads and then time whole engine frames of 1/60 s, with the
// entity count taken from the benchmark's argument. The load is kept steady: timed calls arm
// themselves again and tweens loop, so late frames have as much to do as early ones.
struct Busy : eng::Behaviour {
  float phase = 0;
  int fired = 0;
  void Update() override { phase += 0.01f; }
  void Fire() {
    ++fired;
    invoke(&Busy::Fire, 30.0);
  }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
  eng::Engine engine;
  engine.registerScene("bench", [&](eng::Scene& s) {
    for (int i = 0; i < state.range(0); ++i) {
      eng::Entity* e = s.createEntity("busy");
      Busy* b = e->addComponent<Busy>();
      s.awaken(e);
      // Delays run from 30 to 39.999 for 10000 entities, so the calls do not all fall due in one
      // frame.
      b->invoke(&Busy::Fire, 30.0 + i * 0.001);
    }
  });
  engine.loadSceneNow("bench");
  // The first frame after loading stays outside the timing.
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  state.SetLabel("entities with Update + pending timed call");
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) {
  eng::Engine engine;
  engine.registerScene("bench", [&](eng::Scene& s) {
    for (int i = 0; i < state.range(0); ++i) {
      eng::Entity* e = s.createEntity("tweened");
      s.awaken(e);
      // Without the loop, a tween of length 5 would end after about 300 frames.
      s.tweens().move(e, {10, static_cast<float>(i), 0}, 5.0).ease(eng::Ease::InOutSine).loop().pingPong();
    }
  });
  engine.loadSceneNow("bench");
  for (auto _ : state) engine.frame(1.0 / 60);
  state.SetLabel("running move tweens");
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
