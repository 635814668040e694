// Cost of one physics step: 500 dynamic bodies walking over a floor of 2,000 static unit boxes
// (every seam filtered), with and without a field of static triggers to pass through.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Keeps walking and turns at the ends, like an enemy on patrol.
struct Patrol : eng::Behaviour {
  float speed = 3;
  void FixedUpdate() override {
    auto* rb = entity().getComponent<eng::Rigidbody>();
    const float x = entity().position().x;
    // The sign comes from which end was passed, not from flipping the old speed, so a walker that
    // needs several steps to get back inside keeps heading inwards. At x = 1.9 it gets +3 on each
    // step until it is past 2.
    if (x < 2 || x > 1998) speed = x < 2 ? 3.0f : -3.0f;
    // The vertical velocity is handed back unchanged, so falling and landing stay with the
    // physics.
    rb->setVelocity({speed, rb->velocity().y});
  }
};

// The entity comes back before it is awakened, which lets callers add more components first and
// then call awaken themselves.
eng::Entity* boxEntity(eng::Scene& s, const std::string& name, eng::Vec2 pos, eng::Vec2 size, bool trigger) {
  eng::Entity* e = s.createEntity(name);
  e->setPosition({pos.x, pos.y, 0});
  auto* c = e->addComponent<eng::BoxCollider>();
  c->setSize(size);
  c->setTrigger(trigger);
  return e;
}

void buildLevel(eng::Scene& s, int walkers, int tiles, int triggers) {
  s.addSystem<eng::PhysicsWorld>();
  // Tile i covers x from i to i + 1 with its top at y = 0.
  for (int i = 0; i < tiles; ++i) s.awaken(boxEntity(s, "tile", {i + 0.5f, -0.5f}, {1, 1}, false));
  // Spread evenly: 300 triggers over 2000 tiles lie about 6.6 apart, at a height the walkers pass
  // through. With none the loop never runs, so nothing is divided by zero.
  for (int i = 0; i < triggers; ++i)
    s.awaken(boxEntity(s, "coin", {3.0f + i * (tiles - 6.0f) / triggers, 0.6f}, {0.5f, 0.5f}, true));
  for (int i = 0; i < walkers; ++i) {
    eng::Entity* e =
        boxEntity(s, "walker", {2.0f + i * (tiles - 4.0f) / walkers, 0.5f}, {0.8f, 0.95f}, false);
    e->addComponent<eng::Rigidbody>();
    e->getComponent<eng::BoxCollider>()->setFriction(0);
    // Neighbours set off in opposite directions; this replaces the default speed before the walker
    // is awakened.
    e->addComponent<Patrol>()->speed = i % 2 ? 3.0f : -3.0f;
    s.awaken(e);
  }
}

void runSteps(benchmark::State& state, int triggers) {
  eng::Engine engine;
  engine.registerScene("bench", [&](eng::Scene& s) { buildLevel(s, 500, 2000, triggers); });
  engine.loadSceneNow("bench");
  // One simulated second outside the timing, so that creating the bodies and their short drop onto
  // the floor (they start 0.025 above it) are not counted.
  for (int i = 0; i < 50; ++i) engine.frame(0.02);  // settle
  eng::PhysicsWorld* world = eng::PhysicsWorld::of(*engine.scene());
  eng::PhysicsWorld::StepTimings sum;
  for (auto _ : state) {
    engine.frame(0.02);  // one fixed step per frame
    const auto& t = world->lastStepTimings();
    sum.sync += t.sync;
    sum.box2d += t.box2d;
    sum.writeBack += t.writeBack;
    sum.triggers += t.triggers;
    sum.dispatch += t.dispatch;
  }
  // Dividing by iterations / 1e6 averages and converts at once: 0.5 s summed over 2000 steps is
  // 0.5 / 0.002 = 250.
  const double n = static_cast<double>(state.iterations()) / 1e6;  // per step, in microseconds
  state.counters["sync_us"] = sum.sync / n;
  state.counters["box2d_us"] = sum.box2d / n;
  state.counters["writeback_us"] = sum.writeBack / n;
  state.counters["triggers_us"] = sum.triggers / n;
  state.counters["dispatch_us"] = sum.dispatch / n;
  // The body counts in this text are typed out, so they must change together with the arguments of
  // buildLevel above.
  state.SetLabel("500 dynamic, 2000 static" +
                 (triggers ? ", " + std::to_string(triggers) + " triggers" : std::string()));
}

void BM_PhysicsStep(benchmark::State& state) { runSteps(state, 0); }
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWithTriggers(benchmark::State& state) { runSteps(state, 300); }
BENCHMARK(BM_PhysicsStepWithTriggers)->Unit(benchmark::kMicrosecond);

// Building the whole level: creating 2,500 bodies and fixtures in the first step.
void BM_PhysicsBuild(benchmark::State& state) {
  // Engine, scene and teardown are all inside the timed loop, so the result covers more than the
  // first step.
  for (auto _ : state) {
    eng::Engine engine;
    engine.registerScene("bench", [&](eng::Scene& s) { buildLevel(s, 500, 2000, 0); });
    engine.loadSceneNow("bench");
    engine.frame(0.02);
  }
}
BENCHMARK(BM_PhysicsBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
