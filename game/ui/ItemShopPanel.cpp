/*
 * Lays out the level's item shop and connects each control to the StoreGUIController on the panel
 * or to the level's menus. Item cards and coin trades call the shop component, while the close
 * button resumes the game through GameMenusController. The lambdas keep plain pointers to both, so
 * the two components must live as long as the buttons. The finished panel is stored in the menus
 * and left hidden.
 */
#include "game/ui/ItemShopPanel.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/services/ToastController.h"
#include "game/store/CoinExchange.h"
#include "game/store/StoreGUIController.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

using eng::Entity;
using eng::Vec2;
using namespace panel;

// A card that buys its item when pressed: its icon, its "Title", then the price holder (third child).
Entity* itemCard(eng::Scene& s, Entity* plate, const char* name, float x, const char* icon,
                 std::function<void()> buy) {
  Entity* card = element(s, name, plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 60}, {200, 260});
  card->addComponent<eng::UiImage>()->setSprite(art("ui_item_card"));
  // The scene is captured by reference and must outlive the card. The click sound comes first,
  // then the purchase.
  card->addComponent<eng::UiButton>()->onClick = [&s, act = std::move(buy)] {
    playButtonClick(s);
    act();
  };
  picture(s, "Icon", card, {0.5f, 1}, {0.5f, 1}, {0, -34}, {72, 80}, icon);
  ink(text(s, "Title", card, {0.5f, 0}, {0.5f, 0}, {0, 84}, {176, 40}, 24));
  // Must stay the third child, after the icon and the title, as the price is looked up by that
  // position.
  Entity* holder = element(s, "Price", card, {0.5f, 0}, {0.5f, 0}, {0, 30}, {176, 40});
  ink(text(s, "PriceText", holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {176, 36}, 24));
  return card;
}

}  // namespace

Entity* buildItemShopPanel(eng::Scene& s, GameMenusController& m, Entity* gui) {
  Entity* panel = shadePanel(s, "StoreGUI", gui);
  auto* shop = panel->addComponent<StoreGUIController>();
  shop->toastPrefab = ToastController::kTemplate;
  Entity* board = plate(s, panel, {1000, 640});
  // ink returns the entity it was given, so the caption can be set in the same expression.
  ink(text(s, "Heading", board, {0.5f, 1}, {0.5f, 1}, {0, -18}, {600, 70}, 52))
      ->getComponent<eng::UiText>()
      ->text = "Shop";
  picture(s, "CoinsIcon", board, {0, 1}, {0, 0.5f}, {36, -52}, {40, 40}, "ui_icon_coin");
  shop->Coins = ink(text(s, "StoreCoinsText", board, {0, 1}, {0, 0.5f}, {84, -52}, {300, 44}, 30,
                         eng::UiText::Align::Start));
  GameMenusController* menus = &m;
  roundButton(s, "CloseStoreButton", board, {1, 1}, {-52, -52}, 76, "close",
              [menus] { menus->ResumeGame(); });

  shop->Strawberry =
      itemCard(s, board, "Strawberry", -330, "ui_item_strawberry", [shop] { shop->BuyStrawberry(); });
  shop->Lollipop = itemCard(s, board, "Lollipop", -110, "ui_item_lollipop", [shop] { shop->BuyLollipop(); });
  shop->Shield = itemCard(s, board, "Shield", 110, "ui_item_shield", [shop] { shop->BuyShield(); });
  shop->ShowHiddenBlocks =
      itemCard(s, board, "ShowHiddenBlocks", 330, "ui_item_eye", [shop] { shop->BuyHiddenBlocks(); });

  // Runs parallel to kCoinOffers: entry i must be the trade for offer i. An offer added there
  // needs its method here too, or trades[i] reads past the end.
  void (StoreGUIController::*trades[])() = {
      &StoreGUIController::Buy600Coins, &StoreGUIController::Buy1500Coins, &StoreGUIController::Buy3500Coins};
  for (size_t i = 0; i < kCoinOffers.size(); ++i) {
    const CoinExchange& offer = kCoinOffers[i];
    const std::string name = "Buy" + std::to_string(offer.coins) + "Coins";
    // Centres the row on the board: i = 0, 1, 2 gives x = -300, 0, 300, and buttons 260 wide leave
    // gaps of 40.
    Entity* b = plateButton(s, name.c_str(), board, {0.5f, 0}, {(static_cast<float>(i) - 1.0f) * 300.0f, 120},
                            {260, 70}, "green", std::to_string(offer.coins) + " coins",
                            [shop, trade = trades[i]] { (shop->*trade)(); });
    // The pivot is the text's top edge and the anchor the button's bottom edge, so the cost hangs
    // 4 units below the button.
    ink(text(s, "Cost", b, {0.5f, 0}, {0.5f, 1}, {0, -4}, {260, 32}, 24))->getComponent<eng::UiText>()->text =
        "for " + std::to_string(offer.gems) + " gems";
  }
  m.StoreGUI = panel;
  panel->setActive(false);
  return panel;
}

}  // namespace game
