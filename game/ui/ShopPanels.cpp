/*
 * Builds the menu's skin shop and currency panel from code and opens them on demand. An open call
 * fills in missing doors, looks the panel up by name, builds it if there is none, then hides the
 * map and shows the panel. The builders hand the controllers their doors, labels and buttons, and
 * leave the panel hidden. Button presses go to the controllers, which the handlers hold as plain
 * pointers, and the skin shop reaches the currency panel through a callback set here. The scene
 * itself keeps the record of what is built, since the entity names are the lookup keys.
 */
#include "game/ui/ShopPanels.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/services/ToastController.h"
#include "game/store/CoinExchange.h"
#include "game/store/GemPacks.h"
#include "game/store/SkinTable.h"
#include "game/store/StoreIAP.h"
#include "game/store/StoreSkinController.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

using eng::Entity;
using eng::Vec2;
using namespace panel;

constexpr const char* kSkinShopName = "SkinShopGUI";
constexpr const char* kCurrencyName = "CurrencyGUI";
// Over the menu's own panels.
constexpr int kShopSortingOrder = 20;

// Skins 6 and 7 carry their names on their cards.
const char* const kCardTitles[] = {"", "", "", "", "", "Shadow", "Spark"};

// By name, shown or hidden.
Entity* findAny(eng::Scene& s, const char* name) {
  // The first match wins. An entity already marked for destruction does not count, so a panel on
  // its way out is built anew rather than shown again.
  Entity* found = nullptr;
  s.forEachEntity([&](Entity& e) {
    if (!found && e.name == name && !e.destroyRequested()) found = &e;
  });
  return found;
}

// Works on its own copy, so the caller's doors stay as given. A missing parent is left empty and
// not searched for.
ShopDoors withDefaults(eng::Scene& s, ShopDoors d) {
  if (!d.Map) d.Map = findAny(s, "Map");
  if (!d.txtGem) d.txtGem = findAny(s, "txtGem");
  if (!d.txtCoin) d.txtCoin = findAny(s, "txtCoin");
  return d;
}

Entity* topPanel(eng::Scene& s, const char* name, const ShopDoors& d) {
  // A scene without an interface system gets one before the first element is made, so the shops
  // can also open where no interface has been built yet.
  if (!eng::UiSystem::of(s)) s.addSystem<eng::UiSystem>(s);
  Entity* panel = shadePanel(s, name, d.parent.get());
  panel->getComponent<eng::UiRect>()->sortingOrder = kShopSortingOrder;
  return panel;
}

void heading(eng::Scene& s, Entity* plate, const std::string& title) {
  ink(text(s, "Heading", plate, {0.5f, 1}, {0.5f, 1}, {0, -18}, {600, 70}, 52))
      ->getComponent<eng::UiText>()
      ->text = title;
}

// An icon and a label for a balance at the top left of a plate.
Entity* balanceLabel(eng::Scene& s, Entity* plate, const char* name, const char* icon, float width) {
  // The icon covers x 36 to 76 and the text starts at 84, both centred on the same height.
  picture(s, "BalanceIcon", plate, {0, 1}, {0, 0.5f}, {36, -52}, {40, 40}, icon);
  return ink(text(s, name, plate, {0, 1}, {0, 0.5f}, {84, -52}, {width, 44}, 30, eng::UiText::Align::Start));
}

// --- Skin shop ----------------------------------------------------------------------------------

Entity* skinCard(eng::Scene& s, Entity* plate, StoreSkinController& shop, int skin) {
  // Skin 4 sits in the middle: skin 1 lands at -504 and skin 7 at 504. Cards are 160 wide, so a
  // step of 168 leaves 8 between them.
  const float x = (static_cast<float>(skin) - 4.0f) * 168.0f;
  const std::string n = std::to_string(skin);
  Entity* card = element(s, ("SkinCard" + n).c_str(), plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 30}, {160, 208});
  card->addComponent<eng::UiImage>()->setSprite(shop.imgUnselected);
  StoreSkinController* owner = &shop;
  card->addComponent<eng::UiButton>()->onClick = [&s, owner, skin] {
    // The card is a bare button, so it plays the click itself; the buy button below gets its click
    // from plateButton.
    playButtonClick(s);
    owner->UsePlayer(skin);
  };
  // The children in the order the shop reads them: the buy button fifth, the owned label sixth.
  picture(s, "Avatar", card, {0.5f, 1}, {0.5f, 1}, {0, -12}, {48, 96}, "player_" + n + "_big_normal_idle");
  // Skins count from 1 and the titles from 0, so skin 6 reads entry 5, "Shadow". A further skin
  // needs a further title.
  ink(text(s, "Title", card, {0.5f, 0}, {0.5f, 0}, {0, 52}, {150, 34}, 24))
      ->getComponent<eng::UiText>()
      ->text = kCardTitles[skin - 1];
  // The price ends at x 12 and the gem starts at 16, so the number stays beside its icon however
  // long it is.
  ink(text(s, "Price", card, {0.5f, 0}, {1, 0.5f}, {12, 30}, {110, 30}, 24, eng::UiText::Align::End));
  // The free skin has no price to show.
  picture(s, "GemIcon", card, {0.5f, 0}, {0, 0.5f}, {16, 30}, {26, 24}, "ui_icon_gem")->setActive(skin > 1);
  plateButton(s, "BuyButton", card, {0.5f, 0}, {0, -34}, {140, 50}, "yellow", "Buy",
              [owner, skin] { owner->BuySkin(skin); });
  // Only skins with this flag get the sixth child; the other cards end with the buy button. The
  // label starts hidden.
  if (SkinTable::find(skin)->tintCard) {
    Entity* ownedLabel = ink(text(s, "Owned", card, {0.5f, 0}, {0.5f, 0.5f}, {0, -34}, {150, 44}, 26));
    ownedLabel->getComponent<eng::UiText>()->text = "Owned";
    ownedLabel->setActive(false);
  }
  return card;
}

}  // namespace

StoreSkinController* buildSkinShop(eng::Scene& s, const ShopDoors& doors) {
  Entity* panel = topPanel(s, kSkinShopName, doors);
  auto* shop = panel->addComponent<StoreSkinController>();
  shop->toastPrefab = ToastController::kTemplate;
  // Both card pictures must be set before the loop below, because skinCard already puts
  // imgUnselected on each new card.
  shop->imgSelected = art("ui_shop_card_selected");
  shop->imgUnselected = art("ui_shop_card_unselected");
  shop->txtGem = doors.txtGem;
  shop->Map = doors.Map;
  // The doors are captured by value, as the caller's may be gone by the time the button is
  // pressed.
  shop->OnpenIAP = [&s, doors] { openCurrencyPanel(s, doors); };
  Entity* board = plate(s, panel, {1220, 620});
  heading(s, board, "Skins");
  shop->Gems = balanceLabel(s, board, "Gems", "ui_icon_gem", 260);
  StoreSkinController* owner = shop;
  roundButton(s, "MoreGemsButton", board, {0, 1}, {380, -52}, 64, "plus", [owner] { owner->OpenShop(); });
  roundButton(s, "CloseShop", board, {1, 1}, {-52, -52}, 76, "close", [owner] { owner->CloseShop(); });
  // Cards are pushed in skin order, so skin n is at index n - 1 of arrSkin.
  for (int skin = 1; skin <= SkinTable::kSkins; ++skin)
    shop->arrSkin.push_back(skinCard(s, board, *shop, skin));
  // The panel is hidden before it is awakened, and awakened only once its fields and children are
  // in place. Showing it is left to openSkinShop.
  panel->setActive(false);
  s.awaken(panel);
  return shop;
}

// --- Currency panel -----------------------------------------------------------------------------

StoreIAP* buildCurrencyPanel(eng::Scene& s, const ShopDoors& doors) {
  Entity* panel = topPanel(s, kCurrencyName, doors);
  auto* bank = panel->addComponent<StoreIAP>();
  bank->toastPrefab = ToastController::kTemplate;
  bank->txtCoin = doors.txtCoin;
  bank->txtGem = doors.txtGem;
  bank->Map = doors.Map;
  Entity* board = plate(s, panel, {1100, 600});
  heading(s, board, "Coins and gems");
  bank->Balance = ink(text(s, "Balance", board, {0.5f, 1}, {0.5f, 1}, {0, -92}, {700, 44}, 30));
  StoreIAP* owner = bank;
  roundButton(s, "CloseIAP", board, {1, 1}, {-52, -52}, 76, "close", [owner] { owner->Close(); });
  // Paired with kCoinOffers by index: the offers must keep this order and number at most three, or
  // a caption would stand on another trade.
  void (StoreIAP::*trades[])() = {&StoreIAP::Buy600Coins, &StoreIAP::Buy1500Coins, &StoreIAP::Buy3500Coins};
  for (size_t i = 0; i < kCoinOffers.size(); ++i) {
    const CoinExchange& offer = kCoinOffers[i];
    // Three offers land at -330, 0 and 330, with 50 between buttons 280 wide. A fourth, at 660,
    // would lie past the board's edge at 550.
    const float x = (static_cast<float>(i) - 1.0f) * 330.0f;
    const std::string name = "Buy" + std::to_string(offer.coins) + "Coins";
    Entity* b = plateButton(s, name.c_str(), board, {0.5f, 0.62f}, {x, 0}, {280, 76}, "green",
                            std::to_string(offer.coins) + " coins",
                            [owner, trade = trades[i]] { (owner->*trade)(); });
    // The cost is a child of its button and hangs 4 below the lower edge, so it moves with the
    // button.
    ink(text(s, "Cost", b, {0.5f, 0}, {0.5f, 1}, {0, -4}, {280, 34}, 24))->getComponent<eng::UiText>()->text =
        "for " + std::to_string(offer.gems) + " gems";
  }
  for (size_t i = 0; i < kGemPacks.size(); ++i) {
    const GemPack& pack = kGemPacks[i];
    const float x = (static_cast<float>(i) - 1.0f) * 330.0f;
    const std::string name = "GemPack" + std::to_string(pack.gems);
    // The handler keeps the pack's index, not the pack, so BuyGemPack must count in the order of
    // kGemPacks.
    Entity* b = plateButton(s, name.c_str(), board, {0.5f, 0.24f}, {x, 0}, {280, 76}, "blue",
                            std::to_string(pack.gems) + " gems", [owner, i] { owner->BuyGemPack(i); });
    ink(text(s, "Cost", b, {0.5f, 0}, {0.5f, 1}, {0, -4}, {280, 34}, 24))->getComponent<eng::UiText>()->text =
        std::string(pack.price);
    // Pushed in the same order, so packButtons[i] belongs to pack i.
    bank->packButtons.push_back(b);
  }
  panel->setActive(false);
  s.awaken(panel);
  return bank;
}

// --- Doors --------------------------------------------------------------------------------------

StoreSkinController* openSkinShop(eng::Scene& s, const ShopDoors& given) {
  const ShopDoors doors = withDefaults(s, given);
  Entity* panel = findAny(s, kSkinShopName);
  // A panel that exists keeps the doors it was built with; those of a later call only decide which
  // map is hidden below.
  StoreSkinController* shop = panel ? panel->getComponent<StoreSkinController>() : buildSkinShop(s, doors);
  // An entity of this name without the controller ends the call here, before the map is hidden, so
  // the menu stays as it was.
  if (!shop) return nullptr;
  if (doors.Map) doors.Map->setActive(false);
  shop->entity().setActive(true);
  return shop;
}

StoreIAP* openCurrencyPanel(eng::Scene& s, const ShopDoors& given) {
  const ShopDoors doors = withDefaults(s, given);
  Entity* panel = findAny(s, kCurrencyName);
  StoreIAP* bank = panel ? panel->getComponent<StoreIAP>() : buildCurrencyPanel(s, doors);
  if (!bank) return nullptr;
  // The map is hidden again even when the skin shop has done so already, since this panel can also
  // be opened directly.
  if (doors.Map) doors.Map->setActive(false);
  bank->entity().setActive(true);
  return bank;
}

}  // namespace game
