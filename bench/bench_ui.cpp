// Cost of the interface per frame: laying out a screenful of elements and routing a finger's
// down / move / up through them (each event lays the tree out afresh, as handlers may move things).
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

// A menu-like screen: `panels` panels of 20 buttons, each with an icon child.
struct Screen {
  eng::Engine engine;
  eng::UiSystem* ui = nullptr;
  int clicks = 0;

  explicit Screen(int panels) {
    engine.registerScene("ui", [this](eng::Scene& s) { ui = s.addSystem<eng::UiSystem>(s); });
    engine.loadSceneNow("ui");
    ui->setViewport(0, 0, 1280, 720);
    eng::Scene& s = *engine.scene();
    for (int p = 0; p < panels; ++p) {
      eng::Entity* panel = s.createEntity("panel");
      panel->addComponent<eng::UiRect>()->place({0, 0}, {0, 0}, {0, 0}, {1280, 720});
      panel->addComponent<eng::UiImage>();
      for (int b = 0; b < 20; ++b) {
        eng::Entity* button = s.createEntity("button", panel);
        button->addComponent<eng::UiRect>()->place(
            {0, 0}, {0, 0}, {40.0f + 120 * (b % 10), 100.0f + 200 * (b / 10)}, {100, 100});
        button->addComponent<eng::UiImage>();
        button->addComponent<eng::UiButton>()->onClick = [this] { ++clicks; };
        eng::Entity* icon = s.createEntity("icon", button);
        icon->addComponent<eng::UiRect>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
        icon->addComponent<eng::UiImage>()->raycastTarget = false;
      }
      s.awaken(panel);
    }
  }
};

void BM_UiLayout(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(screen.ui->elements());
  state.counters["elements"] = static_cast<double>(screen.ui->elements().size());
}
BENCHMARK(BM_UiLayout)->Arg(1)->Arg(5);

void BM_UiTap(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  using P = eng::PointerEvent::Phase;
  for (auto _ : state) {
    screen.ui->handlePointer({P::Down, 1, 90, 570});
    screen.ui->handlePointer({P::Move, 1, 92, 571});
    screen.ui->handlePointer({P::Up, 1, 92, 571});
  }
  state.counters["clicks"] = screen.clicks;
}
BENCHMARK(BM_UiTap)->Arg(1)->Arg(5);

}  // namespace

BENCHMARK_MAIN();
