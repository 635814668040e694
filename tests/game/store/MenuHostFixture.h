#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/services/ToastController.h"
#include "game/store/TimeManager.h"
#include "game/ui/PanelParts.h"

// A stand-in for the main menu's scene: a 1280 x 720 interface on which a test builds the panels
// it hosts, the toast template, and taps that go in as real pointer events at frame start.
// Loading it again is a return to the menu.
class MenuHostFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr const char* kScene = "MenuHost";

  eng::Engine engine;
  eng::Input& input = eng::Input::instance();
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  game::TimeManager& clock = game::TimeManager::sharedInstance();
  std::vector<eng::PointerEvent> pendingPointers;
  // What the menu builds under its canvas each time it is loaded.
  std::function<void(eng::Scene&, eng::Entity* canvas)> content;
  int menuLoads = 0;
  // The scene openMenu loads: the stand-in, or a real one a test registers.
  std::string menuScene = kScene;

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }

  void SetUp() override {
    eng::SettingsStore::open("");
    clock.reset();
    input.reset();
    eng::Time::setTimeScale(1);
    engine.beginFrameHook = [this] {
      input.beginFrame();
      for (auto& p : pendingPointers) input.pushPointer(p);
      pendingPointers.clear();
    };
    game::registerToastTemplate(engine.templates());
    engine.registerScene(kScene, [this](eng::Scene& s) {
      ++menuLoads;
      s.addSystem<eng::UiSystem>(s)->setViewport(0, 0, 1280, 720);
      eng::Entity* canvas = game::panel::fill(s, "Canvas", nullptr);
      if (content) content(s, canvas);
      s.awaken(canvas);
    });
  }
  void TearDown() override {
    clock.reset();
    input.reset();
  }

  eng::Scene& scene() { return *engine.scene(); }
  // Loads (or loads again) the menu and runs its first frame.
  void openMenu() {
    engine.loadSceneNow(menuScene);
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Frames at the real pace until `done` holds, at most `guardSeconds` of wall time. Returns the
  // frames run.
  int framesUntil(const std::function<bool()>& done, double guardSeconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    int n = 0;
    while (!done() && std::chrono::steady_clock::now() < end) {
      engine.frame(kFrame);
      ++n;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return n;
  }
  // Waits out the running time request, frame by frame.
  int untilAnswered() {
    return framesUntil([this] { return !clock.fetching(); });
  }

  eng::Entity* findAny(const std::string& name) {
    eng::Entity* found = nullptr;
    scene().forEachEntity([&](eng::Entity& e) {
      if (!found && e.name == name && !e.destroyRequested()) found = &e;
    });
    return found;
  }
  int countNamed(const std::string& name) {
    int n = 0;
    scene().forEachEntity([&](eng::Entity& e) { n += e.name == name && !e.destroyRequested() ? 1 : 0; });
    return n;
  }
  bool shown(const std::string& name) {
    eng::Entity* e = findAny(name);
    return e && e->activeInHierarchy();
  }
  std::string textOf(eng::Entity* e) {
    auto* t = e ? e->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string text(const std::string& name) { return textOf(findAny(name)); }
  std::string toast() { return shown("Toast") ? text("ToastText") : "<none>"; }
  bool interactable(const std::string& name) {
    eng::Entity* e = findAny(name);
    auto* b = e ? e->getComponent<eng::UiButton>() : nullptr;
    return b && b->interactable() && e->activeInHierarchy();
  }
  // A finger down and up on the middle of the named element, over two frames.
  void tap(const std::string& name) {
    eng::Entity* e = findAny(name);
    ASSERT_NE(e, nullptr) << name;
    auto* ui = eng::UiSystem::of(scene());
    const eng::Vec2 at = ui->canvas().canvasToScreen(e->getComponent<eng::UiRect>()->canvasBox().center());
    pendingPointers.push_back({eng::PointerEvent::Phase::Down, 1, at.x, at.y});
    frames(1);
    pendingPointers.push_back({eng::PointerEvent::Phase::Up, 1, at.x, at.y});
    frames(1);
  }
};
