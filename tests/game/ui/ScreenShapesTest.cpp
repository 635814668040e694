// The level's interface as a player sees it in windows of every shape: level 1 through the real
// loop in a headless window of each size, the HUD, the on-screen controls and the panels measured
// where they are drawn in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelSource.h"
#include "game/ui/GameMenusController.h"

namespace {

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels, y down

  bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Rect& o, float slack = 0.5f) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  std::string str() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)-(%.0f, %.0f)", x0, y0, x1, y1);
    return buf;
  }
};

struct WindowSize {
  int w, h;
  std::string str() const { return std::to_string(w) + "x" + std::to_string(h); }
};

// Phones and tablets from 4:3 to 20:9, the default window, and a portrait window.
const WindowSize kWindows[] = {{800, 600}, {1161, 672}, {1920, 1080}, {2400, 1080}, {600, 1000}};

const char* const kHud[] = {"ScoreText", "CoinIcon", "CoinsText",   "GemIcon",        "GemsText",
                            "ClockIcon", "TimeText", "PauseButton", "ControlsButton", "SaveWarning"};
const char* const kControls[] = {"DPad", "A_Button", "B_Button"};
const char* const kLabels[] = {"ScoreText", "CoinsText", "GemsText", "TimeText", "SaveWarning"};

// Level 1 in a headless window of one size, played up to the end of the "Get Ready" overlay, with
// the on-screen controls turned on by a finger on the sky.
class LevelWindow {
 public:
  explicit LevelWindow(WindowSize size) {
    eng::Renderer::Config config;
    config.headless = true;
    config.windowWidth = size.w;
    config.windowHeight = size.h;
    renderer_ = eng::Renderer::create(config, &error);
    if (!renderer_) return;
    engine_ = std::make_unique<eng::Engine>();
    engine_->beginFrameHook = [this] {
      eng::Input& in = eng::Input::instance();
      in.beginFrame();
      for (const eng::PointerEvent& p : fingers_) in.pushPointer(p);
      fingers_.clear();
    };
    game::GameManager& g = game::GameManager::Instance();
    g.Reset();
    g.CurrentLevel = 1;
    game::GameScene::registerWith(*engine_, game::LevelSource::bundled());
    engine_->loadSceneNow(game::GameScene::Name);
  }
  ~LevelWindow() {
    engine_.reset();  // the scene's texts hold textures of the renderer
    renderer_.reset();
    eng::Input::instance().reset();
    eng::Time::setTimeScale(1);
    game::GameManager::Instance().Reset();
  }

  bool ready() const { return renderer_ && engine_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60);
  }
  bool playUntilStarted() {
    for (int i = 0; i < 400 && !game::GameManager::Instance().gameStarted; ++i) frames(1);
    if (!game::GameManager::Instance().gameStarted) return false;
    const eng::Letterbox v = view();
    tapAt(v.x + v.w * 0.5f, v.y + v.h * 0.4f);
    return true;
  }
  void tapAt(float x, float y) {
    for (auto phase : {eng::PointerEvent::Phase::Down, eng::PointerEvent::Phase::Up}) {
      fingers_.push_back({phase, 1, x, y});
      frames(1);
    }
  }

  eng::Scene& scene() { return *engine_->scene(); }
  game::GameMenusController& menus() { return *game::GameManager::Instance().gameMenusController; }
  eng::Letterbox view() const { return renderer_->letterbox(); }
  Rect viewRect() const {
    const eng::Letterbox v = view();
    return {float(v.x), float(v.y), float(v.x + v.w), float(v.y + v.h)};
  }

  // Where an element's box is drawn in the window; false when it is not drawn.
  bool boxOf(const std::string& name, Rect& out) {
    const eng::UiElement* el = element(name);
    if (!el) return false;
    out = toWindow(eng::UiDrawer::toPixels(el->box, drawn()));
    return true;
  }
  // Where a label's text is drawn in the window; false when it draws nothing.
  bool textOf(const std::string& name, Rect& out) {
    const eng::UiElement* el = element(name);
    auto* text = el ? el->rect->entity().getComponent<eng::UiText>() : nullptr;
    SDL_FRect r;
    if (!text || !eng::UiDrawer::textRect(*text, *el, drawn(), r)) return false;
    out = toWindow(r);
    return true;
  }
  // Every element drawn under a named one (itself included), by name, where it is drawn.
  std::vector<std::pair<std::string, Rect>> drawnUnder(const std::string& name) {
    std::vector<std::pair<std::string, Rect>> out;
    elements_ = eng::UiSystem::of(scene())->elements();
    const eng::UiCanvas canvas = drawn();
    for (const eng::UiElement& el : elements_) {
      for (const eng::Entity* e = &el.rect->entity(); e; e = e->parent()) {
        if (e->name != name) continue;
        out.push_back({el.rect->entity().name, toWindow(eng::UiDrawer::toPixels(el.box, canvas))});
        break;
      }
    }
    return out;
  }
  // The player's picture in the window.
  Rect player() {
    const game::PlayerController& pc = *game::GameManager::Instance().playerController;
    const eng::Entity& look = *pc.spriteObject;
    const auto* sr = look.getComponent<eng::SpriteRenderer>();
    const eng::Vec2 size = sr->size(), pivot = sr->sprite()->pivot;
    const eng::Vec3 at = look.position();
    const eng::Camera2D* cam = eng::Camera2D::main();
    const eng::Vec2 a = cam->worldToScreen({at.x - pivot.x * size.x, at.y + (1 - pivot.y) * size.y, 0});
    const eng::Vec2 b = cam->worldToScreen({at.x + (1 - pivot.x) * size.x, at.y - pivot.y * size.y, 0});
    return toWindow({a.x, a.y, b.x - a.x, b.y - a.y});
  }

  std::string error;

 private:
  std::unique_ptr<eng::Renderer> renderer_;
  std::unique_ptr<eng::Engine> engine_;
  std::vector<eng::PointerEvent> fingers_;
  std::vector<eng::UiElement> elements_;

  eng::UiCanvas drawn() { return eng::UiSystem::of(scene())->drawnCanvas(*renderer_); }
  const eng::UiElement* element(const std::string& name) {
    elements_ = eng::UiSystem::of(scene())->elements();
    for (const eng::UiElement& el : elements_)
      if (el.rect->entity().name == name) return &el;
    return nullptr;
  }
  Rect toWindow(SDL_FRect logical) const {
    const eng::Letterbox v = view();
    const eng::Vec2 a = v.toOutput({logical.x, logical.y});
    const eng::Vec2 b = v.toOutput({logical.x + logical.w, logical.y + logical.h});
    return {a.x, a.y, b.x, b.y};
  }
};

class ScreenShapes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::SpriteAtlas::instance().load(HOPLANDS_BUILT_ASSETS "/art");
    eng::Font::setDefaultFile(HOPLANDS_FONT_FILE);
  }
  void SetUp() override { eng::SettingsStore::open(""); }
};

TEST_F(ScreenShapes, HudAndControlsLieInsideTheViewAndClearOfEachOtherAtEveryWindowShape) {
  for (const WindowSize size : kWindows) {
    SCOPED_TRACE(size.str());
    LevelWindow win(size);
    ASSERT_TRUE(win.ready()) << win.error;
    ASSERT_TRUE(win.playUntilStarted());
    std::vector<std::string> names(std::begin(kHud), std::end(kHud));
    names.insert(names.end(), std::begin(kControls), std::end(kControls));
    std::vector<std::pair<std::string, Rect>> shown;
    for (const std::string& name : names) {
      Rect r;
      ASSERT_TRUE(win.boxOf(name, r)) << name << " is not shown";
      shown.push_back({name, r});
    }
    const Rect view = win.viewRect();
    for (const auto& [name, r] : shown)
      EXPECT_TRUE(r.inside(view)) << name << " " << r.str() << " view " << view.str();
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[i].second.overlaps(shown[j].second))
            << shown[i].first << " " << shown[i].second.str() << " and " << shown[j].first << " "
            << shown[j].second.str();
    // What is written stays inside its own box, so boxes apart means words apart.
    for (const char* name : kLabels) {
      Rect box, text;
      ASSERT_TRUE(win.boxOf(name, box));
      if (win.textOf(name, text)) {
        EXPECT_TRUE(text.inside(box, 1)) << name << " " << text.str() << " in " << box.str();
      }
    }
  }
}

TEST_F(ScreenShapes, TheControlsLeaveThePlayerInSightAtTheStartOfTheLevel) {
  for (const WindowSize size : kWindows) {
    SCOPED_TRACE(size.str());
    LevelWindow win(size);
    ASSERT_TRUE(win.ready()) << win.error;
    ASSERT_TRUE(win.playUntilStarted());
    const Rect player = win.player();
    EXPECT_TRUE(player.inside(win.viewRect())) << player.str();
    for (const char* name : kControls) {
      Rect r;
      ASSERT_TRUE(win.boxOf(name, r)) << name;
      EXPECT_FALSE(r.overlaps(player)) << name << " " << r.str() << " covers the player " << player.str();
    }
  }
}

// "Coin: 0" becomes "Coins:" over the number after a pickup, and the same for gems: the labels hang
// from one line, so the captions stay side by side whichever form each has, and a long balance
// shrinks inside its box instead of running into the next label.
TEST_F(ScreenShapes, OneLineAndTwoLineBalancesShareTheirFirstLine) {
  for (const WindowSize size : {kWindows[0], kWindows[3]}) {
    SCOPED_TRACE(size.str());
    eng::SettingsStore::open("");
    LevelWindow win(size);
    ASSERT_TRUE(win.ready()) << win.error;
    ASSERT_TRUE(win.playUntilStarted());
    Rect coinsBefore, gemsBefore, score, coinIcon;
    ASSERT_TRUE(win.textOf("CoinsText", coinsBefore));
    ASSERT_TRUE(win.textOf("GemsText", gemsBefore));
    ASSERT_TRUE(win.textOf("ScoreText", score));
    ASSERT_TRUE(win.boxOf("CoinIcon", coinIcon));
    EXPECT_NEAR(coinsBefore.y0, gemsBefore.y0, 1);
    EXPECT_NEAR(coinsBefore.y0, score.y0, 1);

    win.menus().UpdateCoinsText(1, false);  // what a coin does when it is picked up
    win.frames(1);
    Rect coinsAfter, coinsBox, gemsAfter;
    ASSERT_TRUE(win.textOf("CoinsText", coinsAfter));
    ASSERT_TRUE(win.boxOf("CoinsText", coinsBox));
    ASSERT_TRUE(win.textOf("GemsText", gemsAfter));
    const float line = coinsBefore.y1 - coinsBefore.y0;
    EXPECT_GT(coinsAfter.y1 - coinsAfter.y0, 1.6f * line) << "two lines";
    EXPECT_NEAR(coinsAfter.y0, coinsBefore.y0, 1) << "\"Coins:\" stays on the line of \"Gem: 0\"";
    EXPECT_NEAR(gemsAfter.y0, gemsBefore.y0, 1);
    EXPECT_TRUE(coinsAfter.inside(coinsBox, 1)) << coinsAfter.str() << " in " << coinsBox.str();
    const float iconMiddle = (coinIcon.y0 + coinIcon.y1) * 0.5f;
    EXPECT_GT(iconMiddle, coinsAfter.y0);
    EXPECT_LT(iconMiddle, coinsAfter.y0 + line) << "the icon sits beside the caption";

    win.menus().UpdateGemsText(1, false);
    win.frames(1);
    Rect gemsTwo;
    ASSERT_TRUE(win.textOf("GemsText", gemsTwo));
    EXPECT_NEAR(gemsTwo.y0, coinsAfter.y0, 1);
    EXPECT_NEAR(gemsTwo.y1, coinsAfter.y1, 1) << "the same layout for both balances";

    win.menus().UpdateCoinsText(2147483647, false);  // a balance at its top
    win.frames(1);
    Rect big;
    ASSERT_TRUE(win.textOf("CoinsText", big));
    EXPECT_TRUE(big.inside(coinsBox, 1)) << big.str() << " in " << coinsBox.str();
  }
}

// The shades of the loading cover and of the panels reach every edge of the view, and what the
// panels hold lies inside it, at the window sizes above and a 16:10 one.
TEST_F(ScreenShapes, PanelsAndTheirShadesFillTheViewAndNoMore) {
  std::vector<WindowSize> sizes(std::begin(kWindows), std::end(kWindows));
  sizes.push_back({1280, 800});
  for (const WindowSize size : sizes) {
    SCOPED_TRACE(size.str());
    LevelWindow win(size);
    ASSERT_TRUE(win.ready()) << win.error;
    win.frames(1);
    const Rect view = win.viewRect();
    auto check = [&](const char* panel) {
      const auto drawn = win.drawnUnder(panel);
      ASSERT_FALSE(drawn.empty()) << panel << " is not shown";
      EXPECT_TRUE(drawn[0].second.inside(view) && view.inside(drawn[0].second))
          << panel << " " << drawn[0].second.str() << " view " << view.str();
      for (const auto& [name, r] : drawn)
        EXPECT_TRUE(r.inside(view)) << panel << ": " << name << " " << r.str();
    };
    check("LoadingGUI");
    ASSERT_TRUE(win.playUntilStarted());
    win.menus().PauseGame();
    win.frames(1);
    check("PauseGUI");
    win.menus().ResumeGame();
    win.menus().GameOverShow();
    win.frames(1);
    check("TimeoutGUI");
    win.menus().LevelFinishShow(false);
    win.frames(1);
    check("LevelFinishGUI");
  }
}

}  // namespace
