/*
 * Trades gems for coins and asks for gem packs, then redraws the labels from the settings store. A
 * coin trade is settled within the tap, while a pack purchase is answered later through a
 * callback. The pack buttons follow Purchases::Waiting(), so reopening the panel during a purchase
 * finds them closed.
 */
#include "game/store/StoreIAP.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/menu/StaticStrings.h"
#include "game/services/ToastController.h"
#include "game/store/CoinExchange.h"
#include "game/store/GemPacks.h"
#include "game/store/Purchases.h"

namespace game {

namespace {

eng::SettingsStore& prefs() { return eng::SettingsStore::instance(); }

void setText(const eng::Ref<eng::Entity>& e, const std::string& text) {
  if (!e) return;
  if (auto* t = e->getComponent<eng::UiText>()) t->text = text;
}

}  // namespace

void StoreIAP::OnEnable() {
  showBalances();
  openPackButtons(!Purchases::Waiting());
}

void StoreIAP::exchange(size_t offer) {
  // The offer index is not checked here: the header's three buttons pass 0 to 2, so kCoinOffers
  // needs at least three entries.
  switch (kCoinOffers[offer].trade()) {
    case CoinExchange::Outcome::ShortOfGems:
      toast(StaticStrings::BuyFailed);
      return;
    case CoinExchange::Outcome::CoinsFull:
      eng::logLine("currency panel: the coin balance cannot take more coins; nothing is traded");
      return;
    case CoinExchange::Outcome::Done:
      break;
  }
  showBalances();
  toast(StaticStrings::purchaseCompleteText);
}

void StoreIAP::BuyGemPack(size_t pack) {
  if (pack >= kGemPacks.size()) return;
  // The callback holds a Ref and tests it, because the answer may come after this component is
  // gone.
  eng::Ref<StoreIAP> self(this);
  const bool asked =
      Purchases::BuyGems(std::string(kGemPacks[pack].product), [self](const PurchaseResult& r, bool granted) {
        if (self) self->answered(r, granted);
      });
  // A request that was not accepted leaves the buttons as they were, since no answer would come to
  // reopen them.
  if (asked) openPackButtons(false);
}

// The answer may come after the panel closed: the balances are shown again wherever they are, and
// the toast goes to the menu behind the panel.
void StoreIAP::answered(const PurchaseResult& r, bool granted) {
  // Runs for every outcome, so a failed or cancelled purchase gives the buttons back too.
  openPackButtons(!Purchases::Waiting());
  showBalances();
  if (granted)
    toast(StaticStrings::purchaseCompleteText);
  else if (r.status == PurchaseResult::Status::Failed)
    toast(kPurchaseFailedText);
  else if (r.status == PurchaseResult::Status::Cancelled)
    toast(kPurchaseCancelledText);
}

void StoreIAP::Close() {
  entity().setActive(false);
  if (Map) Map->setActive(true);
}

void StoreIAP::showBalances() {
  const int coins = prefs().getInt(StaticStrings::PrefsCoins);
  const int gems = prefs().getInt(StaticStrings::PrefsGems);
  setText(txtCoin, std::to_string(coins));
  setText(txtGem, std::to_string(gems));
  setText(Balance, StaticStrings::coinsText + " " + std::to_string(coins) + "   " + StaticStrings::gemsText +
                       " " + std::to_string(gems));
}

void StoreIAP::openPackButtons(bool open) {
  // Empty entries and entities without a button are passed over, so a partly filled list is
  // allowed.
  for (const eng::Ref<eng::Entity>& b : packButtons)
    if (b)
      if (auto* button = b->getComponent<eng::UiButton>()) button->setInteractable(open);
}

void StoreIAP::toast(const std::string& text) {
  eng::Entity* parent = entity().activeInHierarchy() ? &entity() : entity().parent();
  ToastController::Show(scene(), toastPrefab, parent, text, kToastSeconds);
}

}  // namespace game
