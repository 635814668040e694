/*
 * Runs the item shop: effects sold for coins, and coins bought with gems. OnEnable fills the cards
 * once and the coin label every time. The Buy methods pass a price and an effect to buyItem, which
 * checks the balance, applies the effect and takes the coins, while exchange leaves its trade to
 * the offer. Balances live in the saved settings and labels are rebuilt from there, so a refresh
 * has to follow the change it shows.
 */
#include "game/store/StoreGUIController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/entities/Block_Bonus_Hidden.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/services/ToastController.h"
#include "game/store/CoinExchange.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {

eng::SettingsStore& prefs() { return eng::SettingsStore::instance(); }

void setText(eng::Entity* e, const std::string& text) {
  if (!e) return;
  if (auto* t = e->getComponent<eng::UiText>()) t->text = text;
}

std::string lower(std::string s) {
  // Goes through unsigned char, because std::tolower is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// A card's price text: the first child of its third child.
eng::Entity* priceOf(eng::Entity* card) {
  // The price is found by position, not by name, so reordering a card's children breaks it. A card
  // with too few children gives null, which setText skips.
  if (!card || card->children().size() < 3) return nullptr;
  eng::Entity* holder = card->children()[2];
  return holder->children().empty() ? nullptr : holder->children()[0];
}

}  // namespace

void StoreGUIController::OnEnable() {
  if (!startedUp_) startUp();
  setText(Coins.get(),
          StaticStrings::coinsText + " " + std::to_string(prefs().getInt(StaticStrings::PrefsCoins)));
}

void StoreGUIController::startUp() {
  startedUp_ = true;
  std::string unit = " ";  // built in two steps: GCC 12 warns falsely about " " + a temporary
  unit += lower(StaticStrings::StoreCoinsText);
  const struct {
    eng::Entity* card;
    const std::string& title;
    int price;
  } items[] = {
      {Strawberry.get(), StaticStrings::StorePriceStrawberryText, StaticStrings::StorePriceStrawberry},
      {Lollipop.get(), StaticStrings::StorePriceLollipopText, StaticStrings::StorePriceLollipop},
      {Shield.get(), StaticStrings::StorePriceShieldText, StaticStrings::StorePriceShield},
      {ShowHiddenBlocks.get(), StaticStrings::StorePriceShowHiddenText, StaticStrings::StorePriceShowHidden}};
  for (const auto& item : items) {
    // A card that is not set is passed over and the others still get their texts.
    if (!item.card) continue;
    setText(item.card->findChild("Title"), item.title);
    setText(priceOf(item.card), std::to_string(item.price) + unit);
  }
}

// --- Items --------------------------------------------------------------------------------------

template <class Effect>
void StoreGUIController::buyItem(int price, Effect effect) {
  // A balance equal to the price is enough and leaves 0.
  if (prefs().getInt(StaticStrings::PrefsCoins) < price) {
    toast(StaticStrings::BuyFailed);
    return;
  }
  // The effect reports nothing back, so whatever could rule out a sale has to be checked before
  // buyItem is called.
  effect();
  toast(StaticStrings::purchaseCompleteText);
  // Must come before the refresh, which reads the saved balance again.
  prefs().addInt(StaticStrings::PrefsCoins, -price);
  updateCoinsTexts();
}

void StoreGUIController::BuyStrawberry() {
  PlayerController* player = GameManager::Instance().playerController.get();
  // Checked before buyItem, so that without a player no coins are taken.
  if (!player) return eng::logLine("item shop: no player to grow; nothing is sold");
  // The strawberry makes the player big; one who already shoots keeps it rather than pay to lose it.
  buyItem(StaticStrings::StorePriceStrawberry,
          [player] { player->IncreaseLifeTo(std::max(player->lifes, 2)); });
}

void StoreGUIController::BuyLollipop() {
  PlayerController* player = GameManager::Instance().playerController.get();
  if (!player) return eng::logLine("item shop: no player to grow; nothing is sold");
  // Asks for 3 whatever the player has, while the strawberry turns 1 into 2 and leaves 2 and 3 as
  // they are.
  buyItem(StaticStrings::StorePriceLollipop, [player] { player->IncreaseLifeTo(3); });
}

void StoreGUIController::BuyShield() {
  PlayerController* player = GameManager::Instance().playerController.get();
  if (!player) return eng::logLine("item shop: no player to protect; nothing is sold");
  buyItem(StaticStrings::StorePriceShield, [player] { player->StartProtectedByStar(0); });
}

// Acts on the scene's blocks and not on the player, so it needs no player check.
void StoreGUIController::BuyHiddenBlocks() {
  buyItem(StaticStrings::StorePriceShowHidden, [this] { revealHiddenBlocks(); });
}

void StoreGUIController::revealHiddenBlocks() {
  // Each part is looked up by its child name and skipped if absent. The block's look has its
  // renderer switched on, whereas the other two are whole entities made active.
  for (eng::Entity* block : scene().findAllWithTag(Block_Bonus_Hidden::kTag)) {
    if (eng::Entity* edges = block->findChild("Edges")) edges->setActive(true);
    if (eng::Entity* near = block->findChild("NearDetectors")) near->setActive(true);
    if (eng::Entity* look = block->findChild("Bonus_Block_Object"))
      if (auto* sprite = look->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
  }
}

// --- Gems for coins -----------------------------------------------------------------------------

void StoreGUIController::exchange(size_t offer) {
  // `offer` indexes the table unchecked, so callers must pass a valid position. Both refusals
  // return before any label changes, and full coins leave only a log line, without a toast.
  switch (kCoinOffers[offer].trade()) {
    case CoinExchange::Outcome::ShortOfGems:
      toast(StaticStrings::BuyFailed);
      return;
    case CoinExchange::Outcome::CoinsFull:
      eng::logLine("item shop: the coin balance cannot take more coins; nothing is traded");
      return;
    case CoinExchange::Outcome::Done:
      break;
  }
  updateCoinsTexts();
  updateGemsTexts();
  toast(kExchangeDoneText);
}

// --- Labels -------------------------------------------------------------------------------------

void StoreGUIController::updateCoinsTexts() {
  // One string serves the shop and the HUD, so the two cannot differ. Without a menus controller
  // the shop's own label is still updated.
  const std::string text =
      StaticStrings::coinsText + " " + std::to_string(prefs().getInt(StaticStrings::PrefsCoins));
  setText(Coins.get(), text);
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get())
    if (menus->CoinsTextText) menus->CoinsTextText->text = text;
}

// The gems paid in a trade show on the HUD at once too, not at the next gem picked up.
void StoreGUIController::updateGemsTexts() {
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get())
    if (menus->GemsTextText)
      menus->GemsTextText->text =
          StaticStrings::gemsText + " " + std::to_string(prefs().getInt(StaticStrings::PrefsGems));
}

void StoreGUIController::toast(const std::string& text) {
  // The toast is given this shop's entity, whereas the daily reward uses its panel's parent.
  ToastController::Show(scene(), toastPrefab, &entity(), text, kToastSeconds);
}

}  // namespace game
