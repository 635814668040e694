#include "game/ui/LevelInterface.h"

#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/player/ABButtonsController.h"
#include "game/player/AB_ButtonClick.h"
#include "game/player/DPadTouchController.h"
#include "game/ui/AnimateStartGame.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/LoadingCanvas.h"

namespace game {

namespace {

using eng::Color;
using eng::Entity;
using eng::Vec2;

constexpr Color kShade{0.05f, 0.05f, 0.12f, 0.75f};
constexpr Color kButton{0.18f, 0.22f, 0.45f, 0.9f};
constexpr Color kWhite{1, 1, 1, 1};

// A sprite the atlas holds, or nothing (the element then shows as a box of its colour).
std::string art(const std::string& name) { return eng::SpriteAtlas::instance().has(name) ? name : ""; }

Entity* element(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  Entity* e = s.createEntity(name, parent);
  e->addComponent<eng::UiRect>()->place(anchor, pivot, pos, size);
  return e;
}

// Spreads over its whole parent.
Entity* fill(eng::Scene& s, const char* name, Entity* parent) {
  Entity* e = s.createEntity(name, parent);
  auto* r = e->addComponent<eng::UiRect>();
  r->setAnchors({0, 0}, {1, 1});
  r->size = {0, 0};
  return e;
}

eng::UiText* label(Entity& e, float fontSize, eng::UiText::Align h = eng::UiText::Align::Center) {
  auto* t = e.addComponent<eng::UiText>();
  t->fontSize = fontSize;
  t->horizontal = h;
  t->setColor(kWhite);
  return t;
}

Entity* text(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
             float fontSize, eng::UiText::Align h = eng::UiText::Align::Center) {
  Entity* e = element(s, name, parent, anchor, pivot, pos, size);
  label(*e, fontSize, h);
  return e;
}

Entity* button(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& caption, std::function<void()> onClick) {
  Entity* e = element(s, name, parent, anchor, {0.5f, 0.5f}, pos, size);
  auto* img = e->addComponent<eng::UiImage>();
  img->setSprite(art("ui_button"));
  img->setColor(kButton);
  e->addComponent<eng::UiButton>()->onClick = std::move(onClick);
  Entity* t = fill(s, "Label", e);
  label(*t, 30)->text = caption;
  return e;
}

Entity* shadePanel(eng::Scene& s, const char* name, Entity* parent) {
  Entity* e = fill(s, name, parent);
  e->addComponent<eng::UiImage>()->setColor(kShade);
  return e;
}

void buildHud(eng::Scene& s, GameMenusController& m, Entity* gui) {
  Entity* main = fill(s, "MainGUI", gui);
  m.MainGUI = main;
  using A = eng::UiText::Align;
  m.ScoreText = text(s, "ScoreText", main, {0, 1}, {0, 1}, {24, -12}, {300, 70}, 30, A::Start);
  m.CoinsText = text(s, "CoinsText", main, {0.3f, 1}, {0, 1}, {0, -12}, {220, 70}, 30, A::Start);
  m.GemsText = text(s, "GemsText", main, {0.5f, 1}, {0, 1}, {0, -12}, {220, 70}, 30, A::Start);
  m.TimeText = text(s, "TimeText", main, {1, 1}, {1, 1}, {-130, -12}, {220, 70}, 30, A::End);
  GameMenusController* menus = &m;
  button(s, "PauseButton", main, {1, 1}, {-60, -50}, {80, 80}, "II", [menus] { menus->PauseGame(); });
  button(s, "ControlsButton", main, {0, 1}, {80, -120}, {120, 50}, "Touch",
         [menus] { menus->ToggleOnScreenControls(); });
}

void buildControls(eng::Scene& s, GameMenusController& m) {
  Entity* controls = fill(s, "ControlsGUI", m.MainGUI.get());
  m.ControlsGUI = controls;
  Entity* pad = element(s, "DPad", controls, {0, 0}, {0.5f, 0.5f}, {190, 180}, {260, 260});
  pad->addComponent<eng::UiImage>()->setSprite(art("ui_dpad"));
  auto* dpad = pad->addComponent<DPadTouchController>();
  dpad->normalSprite = art("ui_dpad");
  dpad->leftArrow = art("ui_dpad_left");
  dpad->rightArrow = art("ui_dpad_right");
  dpad->downArrow = art("ui_dpad_down");

  Entity* pair = element(s, "ABButtons", controls, {1, 0}, {1, 0}, {-30, 30}, {380, 240});
  auto* ab = pair->addComponent<ABButtonsController>();
  ab->A_Sprites = {art("ui_button_a"), art("ui_button_a_pressed")};
  ab->B_Sprites = {art("ui_button_b"), art("ui_button_b_pressed")};
  auto addButton = [&](const char* name, bool isA, Vec2 pos, const char* caption) {
    Entity* b = element(s, name, pair, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {160, 160});
    b->addComponent<eng::UiImage>()->setSprite(isA ? ab->A_Sprites[0] : ab->B_Sprites[0]);
    auto* click = b->addComponent<AB_ButtonClick>();
    click->AButton = isA;
    click->AB_ButtonMain = pair;
    label(*fill(s, "Label", b), 48)->text = caption;
    return b;
  };
  ab->A_Button = addButton("A_Button", true, {-95, -20}, "A");
  ab->B_Button = addButton("B_Button", false, {95, 20}, "B");
}

void buildPanels(eng::Scene& s, GameMenusController& m, Entity* gui) {
  GameMenusController* menus = &m;
  Entity* hurry = element(s, "HurryUpGUI", gui, {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
  m.HurryUpGUI = hurry;
  m.HurryUpText = fill(s, "HurryUpText", hurry);
  label(*m.HurryUpText, 64);

  Entity* pause = shadePanel(s, "PauseGUI", gui);
  m.PauseGUI = pause;
  m.PauseText = text(s, "PauseText", pause, {0.5f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {600, 100}, 72);
  button(s, "ResumeButton", pause, {0.5f, 0.45f}, {0, 0}, {320, 80}, "Resume", [menus] { menus->ResumeGame(); });
  button(s, "RestartButton", pause, {0.5f, 0.45f}, {-170, -110}, {300, 80}, "Restart",
         [menus] { menus->RestartLevel(); });
  button(s, "MenuButton", pause, {0.5f, 0.45f}, {170, -110}, {300, 80}, "Menu", [menus] { menus->GoToMenu(); });
  pause->setActive(false);

  Entity* timeout = shadePanel(s, "TimeoutGUI", gui);
  m.TimeoutGUI = timeout;
  m.TimeoutText = text(s, "TimeoutText", timeout, {0.5f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {700, 100}, 72);
  m.GemsLossText = text(s, "GemsLossText", timeout, {0.5f, 0.55f}, {0.5f, 0.5f}, {0, 0}, {300, 60}, 36);
  button(s, "RestartButton", timeout, {0.5f, 0.35f}, {-170, 0}, {300, 80}, "Restart",
         [menus] { menus->RestartLevel(); });
  button(s, "MenuButton", timeout, {0.5f, 0.35f}, {170, 0}, {300, 80}, "Menu", [menus] { menus->GoToMenu(); });
  timeout->setActive(false);
}

void buildOverlays(eng::Scene& s, GameMenusController& m, Entity* gui) {
  Entity* loading = fill(s, "LoadingGUI", gui);
  m.LoadingGUI = loading;
  auto* canvas = loading->addComponent<LoadingCanvas>();
  Entity* picture = fill(s, "Background", loading);
  picture->addComponent<eng::UiImage>();
  canvas->background = picture;
  canvas->text = text(s, "LoadingText", loading, {0.5f, 0.15f}, {0.5f, 0.5f}, {0, 0}, {600, 80}, 48);
  for (const char* world : {"bg_w1_far", "bg_w2_far", "bg_w3_far", "bg_w4_far"}) canvas->backgrounds.push_back(world);

  Entity* ready = shadePanel(s, "GetReadyGUI", gui);
  m.GetReadyGUI = ready;
  auto* start = ready->addComponent<AnimateStartGame>();
  start->loadingCanvas = loading;
  start->text = text(s, "GetReadyText", ready, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}, 64);
}

}  // namespace

Entity* buildLevelInterface(eng::Scene& scene) {
  if (!eng::UiSystem::of(scene)) scene.addSystem<eng::UiSystem>(scene);
  Entity* gui = fill(scene, "GUIS", nullptr);
  auto* menus = gui->addComponent<GameMenusController>();
  menus->GUIS = gui;
  buildHud(scene, *menus, gui);
  buildControls(scene, *menus);
  buildPanels(scene, *menus, gui);
  // The overlays come last so that they draw over everything else.
  buildOverlays(scene, *menus, gui);
  scene.awaken(gui);
  return gui;
}

}  // namespace game
