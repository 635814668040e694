#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/CreateProfile.h"
#include "game/menu/LevelButton.h"
#include "game/menu/StartGame.h"
#include "game/scenes/MenuScene.h"
#include "game/services/DialogGUIController.h"
#include "game/services/Media.h"
#include "tests/game/ui/OfferFixture.h"

// The real menu scene through the real loop, on a canvas of 1280 x 720 screen pixels (one pixel
// for one canvas unit). "GameScene" is a stand-in that only records that a level was asked for.
// Taps and drags go in as pointer events at frame start; elements are found by name.
class MenuFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  eng::Engine engine;
  game::GameManager& hub = game::GameManager::Instance();
  eng::Input& input = eng::Input::instance();
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  std::shared_ptr<HandAdverts> adverts = std::make_shared<HandAdverts>();
  std::vector<std::pair<SDL_Scancode, bool>> pendingKeys;
  std::vector<eng::PointerEvent> pendingPointers;
  int levelLoads = 0;

  static void SetUpTestSuite() { eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art"); }

  void SetUp() override {
    eng::SettingsStore::open("");
    input.reset();
    hub.firstStart = true;
    hub.CurrentLevel = 1;
    hub.canSlideWorlds = true;
    game::Media::UseNetwork(adverts);
    engine.beginFrameHook = [this] {
      input.beginFrame();
      for (auto& [key, down] : pendingKeys) down ? input.pressKey(key) : input.releaseKey(key);
      for (auto& p : pendingPointers) input.pushPointer(p);
      pendingKeys.clear();
      pendingPointers.clear();
    };
    game::MenuScene::registerWith(engine, {.requestFrameRate = false});
    engine.registerScene("GameScene", [this](eng::Scene&) { ++levelLoads; });
  }

  void TearDown() override {
    eng::Time::setTimeScale(1);
    input.reset();
    game::Media::Shutdown();
    game::DialogGUIController::ResetRun();
    hub.loadingGUIMenu.reset();
  }

  // Loads the menu and runs its first frame, past the data-use dialog of the run's first menu; the
  // daily reward is out of the way (all seven days claimed) unless a test says otherwise.
  void start() {
    if (!prefs.hasKey("GiftDay")) prefs.setInt("GiftDay", 7);
    engine.loadSceneNow(game::MenuScene::Name);
    eng::UiSystem::of(scene())->setViewport(0, 0, 1280, 720);
    frames(1);
    if (shown("CookiesOkButton")) tap("CookiesOkButton");
  }
  eng::Scene& scene() { return *engine.scene(); }
  game::StartGame& menu() { return *find("MenuRoot")->getComponent<game::StartGame>(); }
  game::CreateProfile& carousel() { return *menu().carousel; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // An entity by name, shown or not; the first one that is shown wins.
  eng::Entity* find(const std::string& name) {
    eng::Entity* found = nullptr;
    scene().forEachEntity([&](eng::Entity& e) {
      if (e.name == name && !e.destroyRequested() &&
          (!found || (!found->activeInHierarchy() && e.activeInHierarchy())))
        found = &e;
    });
    return found;
  }
  bool shown(const std::string& name) {
    eng::Entity* e = find(name);
    return e && e->activeInHierarchy();
  }
  std::string text(const std::string& name) {
    eng::Entity* e = find(name);
    auto* t = e ? e->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  // The texts of the toasts on show.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    scene().forEachEntity([&](eng::Entity& e) {
      if (e.name == "ToastText" && !e.destroyRequested() && e.activeInHierarchy())
        out.push_back(e.getComponent<eng::UiText>()->text);
    });
    return out;
  }

  eng::Vec2 screenOf(const eng::Entity& e) {
    const eng::Vec2 c = e.getComponent<eng::UiRect>()->canvasBox().center();
    return eng::UiSystem::of(scene())->canvas().canvasToScreen(c);
  }
  void pointer(eng::PointerEvent::Phase phase, eng::Vec2 screen, int id = 0) {
    eng::PointerEvent e;
    e.phase = phase;
    e.pointerId = id;
    e.x = screen.x;
    e.y = screen.y;
    pendingPointers.push_back(e);
  }
  // Presses and lets go of the named element where the player sees it.
  void tap(const std::string& name) {
    eng::Entity* e = find(name);
    ASSERT_TRUE(e && e->activeInHierarchy()) << name << " is not on show";
    const eng::Vec2 at = screenOf(*e);
    pointer(eng::PointerEvent::Phase::Down, at);
    frames(1);
    pointer(eng::PointerEvent::Phase::Up, at);
    frames(1);
  }
  // A finger drag across the carousel by dx screen pixels, in steps, then lifted.
  void drag(float dx) {
    const eng::Vec2 from{640, 340};
    pointer(eng::PointerEvent::Phase::Down, from, 1);
    frames(1);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
      pointer(eng::PointerEvent::Phase::Move, {from.x + dx * static_cast<float>(i) / steps, from.y}, 1);
      frames(1);
    }
    pointer(eng::PointerEvent::Phase::Up, {from.x + dx, from.y}, 1);
    frames(1);
    runFor(0.4);  // the glide
  }
  void key(SDL_Scancode k) {
    pendingKeys.push_back({k, true});
    frames(1);
    pendingKeys.push_back({k, false});
    frames(1);
  }
  game::LevelButton* levelButton(int level) {
    auto& list = menu().BtnLevel;
    return level >= 1 && static_cast<size_t>(level) <= list.size()
               ? list[static_cast<size_t>(level - 1)].get()
               : nullptr;
  }
};
