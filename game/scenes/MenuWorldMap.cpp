/*
 * Builds three pieces of the menu: the world map with its carousel, the settings panel and the
 * shops. What StartGame needs later is stored in its fields, and the buttons call back into it.
 * Worlds are numbered from 1, while the method tables and the menu's vectors hold world w at index
 * w - 1. World 1 is free, so its buy and trial entries stay empty. The shops read fields set by
 * the world map and by the top bar, so both must be built before them.
 */
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/menu/CreateProfile.h"
#include "game/menu/MenuFocus.h"
#include "game/menu/StartGame.h"
#include "game/menu/WorldLocks.h"
#include "game/scenes/MenuParts.h"
#include "game/store/StoreIAP.h"
#include "game/store/StoreSkinController.h"
#include "game/ui/PanelParts.h"
#include "game/ui/ShopPanels.h"

namespace game::menuparts {

namespace {

using eng::Entity;
using eng::Vec2;
using namespace panel;

constexpr Vec2 kCardSize{120, 150};
constexpr float kCarouselY = 0.5f;

// Indexed by world - 1, so kOpen[2] is OpenMap3. The tables let one builder serve all the worlds.
void (StartGame::*const kOpen[])() = {&StartGame::OpenMap1, &StartGame::OpenMap2, &StartGame::OpenMap3,
                                      &StartGame::OpenMap4};
// The null at index 0 is world 1, which has nothing to buy or to try; calling through it would be
// undefined behaviour.
void (StartGame::*const kBuy[])() = {nullptr, &StartGame::BuyMap2, &StartGame::BuyMap3, &StartGame::BuyMap4};
void (StartGame::*const kTrial[])() = {nullptr, &StartGame::Buy_Trial_Map2, &StartGame::Buy_Trial_Map3,
                                       &StartGame::Buy_Trial_Map4};

// One world's card: its picture (pressed: the world opens), then, in this order, its name, its lock
// and its price tag, the third child that the carousel hides on the other cards when world 1 has
// the focus.
Entity* worldCard(eng::Scene& s, StartGame& menu, Entity* window, int world) {
  const std::string name = "WorldCard" + std::to_string(world);
  Entity* card = element(s, name.c_str(), window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
  card->addComponent<eng::UiImage>()->setSprite(art("ui_card_w" + std::to_string(world)));
  auto* button = card->addComponent<eng::UiButton>();
  button->disabledTint = {1, 1, 1, 1};  // the carousel dims the cards out of focus itself
  StartGame* m = &menu;
  // Copied into a local so that the lambda carries the method pointer itself and needs no table
  // lookup when pressed.
  auto open = kOpen[world - 1];
  button->onClick = [scene = &s, m, open] {
    playButtonClick(*scene);
    (m->*open)();
  };
  Entity* title = ink(text(s, "Name", card, {0.5f, 1}, {0.5f, 0}, {0, 4}, {150, 30}, 20));
  title->getComponent<eng::UiText>()->text = "World " + std::to_string(world);
  Entity* lock = picture(s, "Lock", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {42, 48}, "ui_lock");
  Entity* tag = ink(text(s, "Price", card, {0.5f, 0}, {0.5f, 1}, {0, -2}, {150, 26}, 16));
  tag->getComponent<eng::UiText>()->text =
      world == 1 ? "Free" : std::to_string(WorldLocks::price(world)) + " gems";
  // World 1 keeps a hidden lock instead of none, because the price tag must remain the third
  // child; without the lock it would move up to second. Its slot in imglock is not filled.
  if (world == 1) {
    lock->setActive(false);
  } else {
    menu.imglock[static_cast<size_t>(world - 1)] = lock;
  }
  return card;
}

// For worlds 2 and up only: world 1 has null entries in kBuy and kTrial, and the lambdas below
// call through them unchecked.
void worldButtons(eng::Scene& s, StartGame& menu, Entity* map, int world) {
  StartGame* m = &menu;
  auto buy = kBuy[world - 1];
  auto trial = kTrial[world - 1];
  // A price of 50, say, reads "Buy 50"; the gem picture beside it shows the currency.
  const std::string price = "Buy " + std::to_string(WorldLocks::price(world));
  Entity* b = plateButton(s, ("BuyWorld" + std::to_string(world)).c_str(), map, {0.5f, 0.2f}, {-150, 0},
                          {240, 76}, "green", price, [m, buy] { (m->*buy)(); });
  // The pivot is the gem's right edge, so it ends 6 to the left of its parent's left edge. The
  // video picture mirrors this on the right side of the trial button.
  picture(s, "Gem", b, {0, 0.5f}, {1, 0.5f}, {-6, 0}, {34, 34}, "ui_icon_gem");
  Entity* t = plateButton(s, ("TrialWorld" + std::to_string(world)).c_str(), map, {0.5f, 0.2f}, {150, 0},
                          {240, 76}, "blue", "Try free", [m, trial] { (m->*trial)(); });
  picture(s, "Video", t, {1, 0.5f}, {0, 0.5f}, {6, 0}, {40, 40}, "ui_round_video");
  // Both start hidden and are handed to the menu through its vectors: the buttons of world 2 go to
  // index 1.
  b->setActive(false);
  t->setActive(false);
  menu.btnBuy[static_cast<size_t>(world - 1)] = b;
  menu.btnReward_Trial[static_cast<size_t>(world - 1)] = t;
}

}  // namespace

void buildWorldMap(eng::Scene& s, StartGame& menu, Entity* root) {
  StartGame* m = &menu;
  Entity* select = fill(s, "LevelSelectGUI", root);
  select->addComponent<eng::UiImage>()->setSprite(art("ui_loading_w1"));  // covers the title screen
  menu.LevelSelectGUI = select;
  Entity* map = fill(s, "Map", select);
  menu.Map = map;
  ink(text(s, "MapTitle", map, {0.5f, 1}, {0.5f, 1}, {0, -84}, {600, 50}, 40))
      ->getComponent<eng::UiText>()
      ->text = "Choose a world";
  // The carousel takes presses across the whole strip; its window is one card slot wide.
  Entity* strip = element(s, "Carousel", map, {0.5f, kCarouselY}, {0.5f, 0.5f}, {0, 0}, {1262, 420});
  auto* carousel = strip->addComponent<CreateProfile>();
  Entity* window = element(s, "cartoonWindow", strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 380});
  carousel->cartoonWindow = window;
  carousel->menu = m;
  // Sized before the loops, since worldCard and worldButtons write by index and an empty vector
  // would be written out of range.
  menu.imglock.resize(StartGame::kWorlds);
  menu.btnBuy.resize(StartGame::kWorlds);
  menu.btnReward_Trial.resize(StartGame::kWorlds);
  // Added in world order, so introImages[0] is world 1. kWorlds must not exceed the four entries
  // of kOpen, kBuy and kTrial; a fifth world needs a new entry in each.
  for (int w = 1; w <= StartGame::kWorlds; ++w)
    carousel->introImages.emplace_back(worldCard(s, menu, window, w));
  for (int w = 2; w <= StartGame::kWorlds; ++w) worldButtons(s, menu, map, w);
  menu.carousel = carousel;
  roundButton(s, "BackToMenu", map, {0, 0}, {80, 150}, 96, "home", [m] { m->ShowMainMenuGUI(); });
  roundButton(s, "SkinShopDoor", map, {1, 0}, {-200, 150}, 96, "shop", [m] { m->OpenShop(); });
  roundButton(s, "FreeGems", map, {1, 0}, {-80, 150}, 96, "video", [m] { m->FreeGem(); });

  Entity* bg = shadePanel(s, "BG", select);
  bg->setActive(false);
  menu.BG = bg;
  // Made after BG so that the level views it holds are drawn over that backdrop.
  menu.ButtonsGUI = fill(s, "ButtonsGUI", select);
  // Found only if the component was put on the root beforehand; without it the map is built all
  // the same, just with no focus wiring.
  if (auto* focus = root->getComponent<MenuFocus>()) {
    focus->carousel = carousel;
    focus->carouselPanel = map;
  }
}

void buildSettings(eng::Scene& s, StartGame& menu, Entity* root) {
  StartGame* m = &menu;
  Entity* panel = shadePanel(s, "panelSetting", root);
  menu.panelSetting = panel;
  Entity* board = plate(s, panel, {720, 520});
  text(s, "SettingsTitle", board, {0.5f, 1}, {0.5f, 1}, {0, -26}, {600, 70}, 54)
      ->getComponent<eng::UiText>()
      ->text = "Settings";
  text(s, "Version", board, {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 40}, 26)
      ->getComponent<eng::UiText>()
      ->text = std::string("Version ") + HOPLANDS_VERSION;
  // The three anchors are 0.17 apart. On a board 520 high that is about 88, so buttons 72 high
  // leave about 16 between them.
  plateButton(s, "RateButton", board, {0.5f, 0.6f}, {0, 0}, {380, 72}, "yellow", "Rate the game",
              [m] { m->RateButton(); });
  plateButton(s, "PrivacyButton", board, {0.5f, 0.43f}, {0, 0}, {380, 72}, "blue", "Privacy",
              [m] { m->Privacy(); });
  plateButton(s, "MoreGamesButton", board, {0.5f, 0.26f}, {0, 0}, {380, 72}, "green", "More games",
              [m] { m->MoreGame(); });
  roundButton(s, "CloseSetting", board, {1, 1}, {-12, -12}, 84, "close", [m] { m->CloseSetting(); });
  panel->setActive(false);
}

// The skin shop and the currency panel, over the whole menu (its top bar too): built after the top
// bar, whose balance labels they keep up to date.
void buildShopHolders(eng::Scene& s, StartGame& menu, Entity* /*root*/) {
  StartGame* m = &menu;
  // Filled from the menu's fields as they stand now: the map and both balance labels must already
  // be set, and a label made afterwards would not reach the shops.
  const ShopDoors doors{menu.Map, menu.txtGem, menu.txtCoin, nullptr};
  StoreSkinController* skins = buildSkinShop(s, doors);
  // The skin shop has no pointer to the menu, so its way to the currency panel is passed in as a
  // callback.
  skins->OnpenIAP = [m] { m->OnpenIAP(); };
  menu.shop = &skins->entity();
  menu.storeiap = &buildCurrencyPanel(s, doors)->entity();
}

}  // namespace game::menuparts
