/*
 * Builds the level scene's interface in code and stores the entities it makes in the fields of one
 * GameMenusController. buildLevelInterface creates the root and that component, then hands both to
 * the build functions in drawing order, from the HUD up to the overlays and the save warning. The
 * controls hang under MainGUI, so the HUD has to be built before them. Button lambdas hold a plain
 * pointer to the controller, which sits on the root above them. The tree is awakened last, once
 * the fields are filled.
 */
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
#include "game/audio/SoundsManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/ABButtonsController.h"
#include "game/player/AB_ButtonClick.h"
#include "game/player/DPadTouchController.h"
#include "game/services/RateGUIController.h"
#include "game/services/ToastController.h"
#include "game/ui/AnimateStartGame.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/GiftCoinPanel.h"
#include "game/ui/ItemShopPanel.h"
#include "game/ui/LoadingCanvas.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SaveWarning.h"

namespace game {

namespace {

using eng::Entity;
using eng::Vec2;
using namespace panel;

// The HUD row along the top of the view (canvas units). Every label is tall enough for two lines
// ("Coins:" over its number after a pickup) and hangs from the same top, so a one-line and a
// two-line label start on the same line; the icons sit beside that first line.
constexpr float kHudTop = -12;
constexpr float kHudFont = 30;
// Two lines at kHudFont take 60 units before any line spacing, which leaves 16 to spare.
constexpr float kHudLabelHeight = 76;
constexpr float kHudIconSize = 44;
// Works out as -12 - 30 * 0.62 = -30.6, counted from the top of the view; hudIcon centres its
// pictures on this height.
constexpr float kHudFirstLine = kHudTop - kHudFont * 0.62f;  // middle of a label's first line

// The pivot takes its x from the anchor: a label anchored left starts at x and grows to the right,
// while one anchored right ends at x.
Entity* hudLabel(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, float x, float width) {
  Entity* e = text(s, name, parent, anchor, {anchor.x, 1}, {x, kHudTop}, {width, kHudLabelHeight}, kHudFont,
                   eng::UiText::Align::Start);
  auto* t = e->getComponent<eng::UiText>();
  t->vertical = eng::UiText::Align::End;  // the top
  t->shrinkToFit = true;                  // a long balance gets smaller, not into its neighbour
  return e;
}

// An icon whose left edge is at x, beside the first line of the labels.
void hudIcon(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, float x, const char* sprite) {
  // The pivot is the left edge for either anchor, unlike in hudLabel, so an icon anchored right
  // also extends rightwards from x.
  picture(s, name, parent, anchor, {0, 0.5f}, {x, kHudFirstLine}, {kHudIconSize, kHudIconSize}, sprite);
}

void buildHud(eng::Scene& s, GameMenusController& m, Entity* gui) {
  Entity* main = fill(s, "MainGUI", gui);
  m.MainGUI = main;
  // Left to right, without overlaps, on the 1262-unit wide canvas of the 19:11 view.
  const Vec2 left{0, 1}, right{1, 1};
  // On the left the spans are: score 24 to 294, coin icon 320 to 364, coins 372 to 602, gem icon
  // 622 to 666, gems 674 to 874. The clock icon starts at 1262 - 350 = 912, so widening a label
  // means moving all that follows it.
  m.ScoreText = hudLabel(s, "ScoreText", main, left, 24, 270);
  hudIcon(s, "CoinIcon", main, left, 320, "ui_icon_coin");
  m.CoinsText = hudLabel(s, "CoinsText", main, left, 372, 230);
  hudIcon(s, "GemIcon", main, left, 622, "ui_icon_gem");
  m.GemsText = hudLabel(s, "GemsText", main, left, 674, 200);
  hudIcon(s, "ClockIcon", main, right, -350, "ui_icon_clock");
  // Ends at -112 and starts at -302, just after the clock icon, which covers -350 to -306. The
  // pause button begins at -102.
  m.TimeText = hudLabel(s, "TimeText", main, right, -112, 190);
  GameMenusController* menus = &m;
  roundButton(s, "PauseButton", main, right, {-60, -50}, 84, "pause", [menus] { menus->PauseGame(); });
  roundButton(s, "ControlsButton", main, left, {60, -130}, 64, "settings",
              [menus] { menus->ToggleOnScreenControls(); });
  // Stands under the pause button: that one reaches down to -50 - 42 = -92, and this one starts at
  // -145 + 36 = -109.
  roundButton(s, "ShopButton", main, right, {-60, -145}, 72, "shop", [menus] { menus->ShowStoreGUI(); });
}

// The pad stands right of where levels put the player (about 3.5 tiles from the view's left edge,
// on the ground), so the player is not hidden under it at the start; A and B take the other corner.
void buildControls(eng::Scene& s, GameMenusController& m) {
  // A child of MainGUI, so hiding the HUD hides the controls with it, while ControlsGUI can still
  // be switched off alone.
  Entity* controls = fill(s, "ControlsGUI", m.MainGUI.get());
  m.ControlsGUI = controls;
  // Placed by its centre: 250 units wide around x = 370, the pad covers 245 to 495 from the left
  // edge and 25 to 275 from the bottom.
  Entity* pad = element(s, "DPad", controls, {0, 0}, {0.5f, 0.5f}, {370, 150}, {250, 250});
  pad->addComponent<eng::UiImage>()->setSprite(art("ui_dpad"));
  auto* dpad = pad->addComponent<DPadTouchController>();
  dpad->normalSprite = art("ui_dpad");
  dpad->leftArrow = art("ui_dpad_left");
  dpad->rightArrow = art("ui_dpad_right");
  dpad->downArrow = art("ui_dpad_down");

  Entity* pair = element(s, "ABButtons", controls, {1, 0}, {1, 0}, {-30, 30}, {380, 240});
  auto* ab = pair->addComponent<ABButtonsController>();
  // Entry 0 is the released picture and entry 1 the pressed one. Both lists must be filled before
  // addButton runs, as it reads entry 0 for the starting look.
  ab->A_Sprites = {art("ui_button_a"), art("ui_button_a_pressed")};
  ab->B_Sprites = {art("ui_button_b"), art("ui_button_b_pressed")};
  // Captures by reference, which is fine only because it is called before buildControls returns;
  // it must not be stored. Each button gets a link to the pair, where the shared
  // ABButtonsController sits.
  auto addButton = [&](const char* name, bool isA, Vec2 pos, const char* caption) {
    Entity* b = element(s, name, pair, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {160, 160});
    b->addComponent<eng::UiImage>()->setSprite(isA ? ab->A_Sprites[0] : ab->B_Sprites[0]);
    auto* click = b->addComponent<AB_ButtonClick>();
    click->AButton = isA;
    click->AB_ButtonMain = pair;
    label(*fill(s, "Label", b), 48)->text = caption;
    return b;
  };
  // The centres are 190 apart and the buttons 160 wide, which leaves a gap of 30. B stands 40
  // units higher than A, and both stay inside the 380 by 240 box of the pair.
  ab->A_Button = addButton("A_Button", true, {-95, -20}, "A");
  ab->B_Button = addButton("B_Button", false, {95, 20}, "B");
}

void buildPanels(eng::Scene& s, GameMenusController& m, Entity* gui) {
  GameMenusController* menus = &m;
  Entity* hurry = element(s, "HurryUpGUI", gui, {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
  m.HurryUpGUI = hurry;
  // The text fills the banner's box, so moving or resizing HurryUpGUI carries the text along.
  m.HurryUpText = fill(s, "HurryUpText", hurry);
  label(*m.HurryUpText, 64);

  Entity* pause = shadePanel(s, "PauseGUI", gui);
  m.PauseGUI = pause;
  Entity* pausePlate = plate(s, pause, {640, 420});
  m.PauseText = text(s, "PauseText", pausePlate, {0.5f, 1}, {0.5f, 1}, {0, -30}, {600, 100}, 72);
  roundButton(s, "ResumeButton", pausePlate, {0.5f, 0.4f}, {0, 0}, 130, "play",
              [menus] { menus->ResumeGame(); });
  roundButton(s, "RestartButton", pausePlate, {0.5f, 0.4f}, {-190, 0}, 110, "restart",
              [menus] { menus->RestartLevel(); });
  roundButton(s, "MenuButton", pausePlate, {0.5f, 0.4f}, {190, 0}, 110, "home",
              [menus] { menus->GoToMenu(); });
  // The pause panel starts hidden, as do the timeout and level-finish panels; each is built in
  // full before it is switched off.
  pause->setActive(false);

  Entity* timeout = shadePanel(s, "TimeoutGUI", gui);
  m.TimeoutGUI = timeout;
  Entity* timeoutPlate = plate(s, timeout, {760, 480});
  m.TimeoutText = text(s, "TimeoutText", timeoutPlate, {0.5f, 1}, {0.5f, 1}, {0, -30}, {660, 100}, 72);
  buildContinueOffer(s, m, timeoutPlate);
  roundButton(s, "RestartButton", timeoutPlate, {0.5f, 0.18f}, {-110, 0}, 110, "restart",
              [menus] { menus->RestartLevel(); });
  roundButton(s, "MenuButton", timeoutPlate, {0.5f, 0.18f}, {110, 0}, 110, "home",
              [menus] { menus->GoToMenu(); });
  timeout->setActive(false);
}

// A round button that waits to be made pressable: the level-finish buttons open only once the
// result is counted.
Entity* lockedButton(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, float size,
                     const std::string& icon, std::function<void()> onClick) {
  Entity* e = roundButton(s, name, parent, anchor, pos, size, icon, std::move(onClick));
  // The lookup needs no null check, because roundButton adds a UiButton to whatever it returns.
  e->getComponent<eng::UiButton>()->setInteractable(false);
  return e;
}

void buildLevelFinishTotals(eng::Scene& s, GameMenusController& m, Entity* plate) {
  using A = eng::UiText::Align;
  picture(s, "CoinFinishIcon", plate, {0.5f, 0.42f}, {1, 0.5f}, {-150, 0}, {48, 48}, "ui_icon_coin");
  // The icon's right edge is at -150 and the number's left edge at -140, so the pair keeps a gap
  // of 10 however many digits the number has. The gem pair below repeats this with 90 and 100.
  m.coinfinsh = label(*element(s, "CoinFinishText", plate, {0.5f, 0.42f}, {0, 0.5f}, {-140, 0}, {200, 80}),
                      30, A::Start);
  picture(s, "GemFinishIcon", plate, {0.5f, 0.42f}, {1, 0.5f}, {90, 0}, {48, 48}, "ui_icon_gem");
  m.gemfinish =
      label(*element(s, "GemFinishText", plate, {0.5f, 0.42f}, {0, 0.5f}, {100, 0}, {200, 80}), 30, A::Start);
}

void buildLevelFinishStars(eng::Scene& s, GameMenusController& m, Entity* plate) {
  // Only the first star is drawn lit; the other two start with the off picture, and the controller
  // is given the lit one by name.
  m.StarEnabledSprite = art("ui_star_on");
  const char* names[] = {"Star0", "Star1", "Star2"};
  for (int i = 0; i < 3; ++i) {
    // The first star is the panel's own: every finished level has it.
    const float lift = i == 1 ? 18.0f : 0.0f;
    // Stars go in from left to right, at x = -110, 0 and 110, so an index in LevelFinishStars is
    // also a position on the plate. The middle one is raised by 18.
    m.LevelFinishStars.push_back(picture(s, names[i], plate, {0.5f, 0.6f}, {0.5f, 0.5f},
                                         {(i - 1) * 110.0f, lift}, {96, 96},
                                         i == 0 ? "ui_star_on" : "ui_star_off"));
  }
}

void buildLevelFinishPanel(eng::Scene& s, GameMenusController& m, Entity* gui) {
  GameMenusController* menus = &m;
  Entity* panel = shadePanel(s, "LevelFinishGUI", gui);
  m.LevelFinishGUI = panel;
  // The results have an entity of their own inside the panel, so they can be hidden while the
  // shade and the gift stay on screen.
  Entity* content = fill(s, "LevelFinishContent", panel);
  m.LevelFinishContent = content;
  Entity* finishPlate = plate(s, content, {820, 560});
  m.LevelCompleteText =
      text(s, "LevelCompleteText", finishPlate, {0.5f, 1}, {0.5f, 1}, {0, -24}, {780, 90}, 64);
  m.ScoreLevelFinishText =
      text(s, "ScoreLevelFinishText", finishPlate, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 60}, 26);
  m.HighscoreText = text(s, "HighscoreText", finishPlate, {0.5f, 1}, {0.5f, 1}, {0, -150}, {600, 36}, 26);
  m.HighscoreText->setActive(false);
  buildLevelFinishStars(s, m, finishPlate);
  buildLevelFinishTotals(s, m, finishPlate);
  // The locked buttons are kept in the controller's fields so that they can be reached again when
  // the time comes to open them; the free-gem button below is not stored in one here.
  m.levelCompleteRestartButton = lockedButton(s, "RestartButton", finishPlate, {0.5f, 0.2f}, {-170, 0}, 110,
                                              "restart", [menus] { menus->RestartLevel(); });
  m.levelCompleteNextLevelButton = lockedButton(s, "NextLevelButton", finishPlate, {0.5f, 0.2f}, {0, 0}, 130,
                                                "next", [menus] { menus->LoadNextLevel(); });
  m.levelCompleteMenuButton = lockedButton(s, "MenuButton", finishPlate, {0.5f, 0.2f}, {170, 0}, 110, "home",
                                           [menus] { menus->GoToMenu(); });
  Entity* freeGem =
      lockedButton(s, "FreeGem", finishPlate, {1, 0.2f}, {-70, 0}, 90, "gift", [menus] { menus->FreeGem(); });
  std::string reward = "+";
  reward += std::to_string(StaticStrings::FreeGem);
  // Hangs 2 units below the gem button and is its child, so the two move and hide together. The
  // amount comes from the constant, so the caption follows a change to it.
  label(*element(s, "FreeGemText", freeGem, {0.5f, 0}, {0.5f, 1}, {0, -2}, {160, 36}), 26)->text = reward;
  // Built by hand instead of with lockedButton: it is not locked here, and its onClick calls
  // BuyMap directly without playButtonClick. It spans -390 to -250 from the plate's centre, clear
  // of the restart button, which starts at -225.
  Entity* buy = element(s, "btnBuyMap", finishPlate, {0, 0.2f}, {0.5f, 0.5f}, {90, 0}, {140, 70});
  buy->addComponent<eng::UiImage>()->setSprite(art("ui_button_yellow"));
  buy->addComponent<eng::UiButton>()->onClick = [menus] { menus->BuyMap(); };
  label(*fill(s, "Label", buy), 28)->text = "Buy";
  m.btnBuyMap = buy;
  m.toastPrefab = ToastController::kTemplate;
  // The gift is a sibling of the content, not its child: when it ends it hides itself and
  // activates the content, which would not work if one contained the other.
  m.GiftCoin = buildGiftCoinPanel(s, panel, content);
  panel->setActive(false);
}

// The rate dialog over the level-finish panel, which opens it on every few finishes.
void buildRatePanel(eng::Scene& s, GameMenusController& m, Entity* gui) {
  m.RateGUI = buildRateDialog(s, gui);
}

void buildOverlays(eng::Scene& s, GameMenusController& m, Entity* gui) {
  // Created in drawing order: the loading screen covers the "Get Ready" overlay until it begins.
  Entity* ready = shadePanel(s, "GetReadyGUI", gui);
  // Filled in two steps: the text now, and the link to the loading screen at the end, once that
  // entity exists.
  m.GetReadyGUI = ready;
  auto* start = ready->addComponent<AnimateStartGame>();
  start->text = text(s, "GetReadyText", ready, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}, 64);

  Entity* loading = fill(s, "LoadingGUI", gui);
  m.LoadingGUI = loading;
  auto* canvas = loading->addComponent<LoadingCanvas>();
  Entity* pictureBox = fill(s, "Background", loading);
  // Left without a picture here, as LoadingCanvas chooses one from the current level when it is
  // enabled.
  pictureBox->addComponent<eng::UiImage>();
  canvas->background = pictureBox;
  canvas->text = text(s, "LoadingText", loading, {0.5f, 0.15f}, {0.5f, 0.5f}, {0, 0}, {600, 80}, 48);
  // The order matters, because LoadingCanvas uses the world number as an index. Character 12 of
  // the name is the world's digit, so when the atlas lacks "ui_loading_w2" the entry becomes
  // "bg_w2_far". A renamed picture must keep its digit in that place.
  for (const char* world : {"ui_loading_w1", "ui_loading_w2", "ui_loading_w3", "ui_loading_w4"})
    canvas->backgrounds.push_back(art(world).empty() ? std::string("bg_w") + world[12] + "_far" : world);
  start->loadingCanvas = loading;
}

}  // namespace

Entity* buildLevelInterface(eng::Scene& scene) {
  // An existing UiSystem is kept, so a scene that already has an interface does not get a second
  // one.
  if (!eng::UiSystem::of(scene)) scene.addSystem<eng::UiSystem>(scene);
  Entity* gui = fill(scene, "GUIS", nullptr);
  auto* menus = gui->addComponent<GameMenusController>();
  menus->GUIS = gui;
  buildHud(scene, *menus, gui);
  buildControls(scene, *menus);
  buildPanels(scene, *menus, gui);
  buildLevelFinishPanel(scene, *menus, gui);
  buildItemShopPanel(scene, *menus, gui);
  buildRatePanel(scene, *menus, gui);
  // The overlays come last so that they draw over everything else.
  buildOverlays(scene, *menus, gui);
  buildSaveWarning(scene, gui);
  // Comes after all the building, so components find their references set when they wake. Anything
  // added to the tree belongs above this line.
  scene.awaken(gui);
  return gui;
}

}  // namespace game
