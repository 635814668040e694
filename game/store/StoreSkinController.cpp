#include "game/store/StoreSkinController.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/menu/StaticStrings.h"
#include "game/services/Media.h"
#include "game/services/ToastController.h"
#include "game/store/SkinTable.h"

namespace game {

namespace {

eng::SettingsStore& prefs() { return eng::SettingsStore::instance(); }

void setText(eng::Entity* e, const std::string& text) {
  if (!e) return;
  if (auto* t = e->getComponent<eng::UiText>()) t->text = text;
}

eng::Entity* childAt(eng::Entity* e, size_t index) {
  return e && index < e->children().size() ? e->children()[index] : nullptr;
}

}  // namespace

bool StoreSkinController::owned(int n) {
  if (!SkinTable::find(n)) return false;
  return prefs().getInt(SkinTable::ownedKey(n)) == 1 && prefs().getInt(SkinTable::selectableKey(n)) == 1;
}

eng::Entity* StoreSkinController::card(int n) const {
  const size_t i = static_cast<size_t>(n - 1);
  return n >= 1 && i < arrSkin.size() ? arrSkin[i].get() : nullptr;
}

// --- Showing the shop ---------------------------------------------------------------------------

void StoreSkinController::OnEnable() {
  if (!startedUp_) startUp();
  showBalance();
}

void StoreSkinController::OnDisable() {
  // A short balance sends the player on to the currency panel only while they are still here.
  cancelInvoke(&StoreSkinController::openCurrencyAfterShortBalance);
}

void StoreSkinController::startUp() {
  startedUp_ = true;
  BuySkin0();
  for (const SkinEntry& s : SkinTable::all()) {
    eng::Entity* c = card(s.skin);
    if (!c) continue;
    if (s.name) setText(c->findChild("Title"), *s.name);
    if (s.price > 0) setText(c->findChild("Price"), std::to_string(s.price) + " ");
  }
  showCards();
}

void StoreSkinController::BuySkin0() {
  prefs().setInt(SkinTable::ownedKey(1), 1);
  prefs().setInt(SkinTable::selectableKey(1), 1);
  keepValidChoice();
  showCards();
}

// Opening the shop keeps the skin the player chose. Only a choice that is no skin they own (none
// yet, a number out of range, a skin not bought) falls back to the free skin.
void StoreSkinController::keepValidChoice() {
  const int chosen = prefs().getInt(SkinTable::kSelectedKey);
  if (owned(chosen)) return;
  if (chosen != 0)
    eng::logLine("stored skin " + std::to_string(chosen) +
                 " is not an owned skin (1 to 7): skin 1 is chosen");
  prefs().setInt(SkinTable::kSelectedKey, 1);
}

void StoreSkinController::showBalance() {
  setText(Gems.get(),
          StaticStrings::gemsText + " " + std::to_string(prefs().getInt(StaticStrings::PrefsGems)));
}

void StoreSkinController::showCards() {
  const int chosen = prefs().getInt(SkinTable::kSelectedKey);
  for (const SkinEntry& s : SkinTable::all()) showCard(s.skin, chosen);
}

// Every card is drawn from the saved keys, so no card keeps the look of an earlier choice.
void StoreSkinController::showCard(int n, int chosen) {
  eng::Entity* c = card(n);
  const SkinEntry* s = SkinTable::find(n);
  if (!c || !s) return;
  const bool have = owned(n);
  if (eng::Entity* buy = childAt(c, kBuyButtonChild)) buy->setActive(!have);
  auto* look = c->getComponent<eng::UiImage>();
  if (s->tintCard) {
    if (eng::Entity* label = childAt(c, kOwnedLabelChild)) label->setActive(have);
    if (look)
      look->setColor(chosen == n ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, SkinTable::kUnselectedAlpha});
    return;
  }
  if (have && s->price > 0) setText(c->findChild("Price"), "0");
  if (look) {
    look->setSprite(chosen == n ? imgSelected : imgUnselected);
    look->setColor({1, 1, 1, 1});
  }
}

// --- Buying and choosing ------------------------------------------------------------------------

void StoreSkinController::BuySkin1() { BuySkin(2); }
void StoreSkinController::BuySkin2() { BuySkin(3); }
void StoreSkinController::BuySkin3() { BuySkin(4); }
void StoreSkinController::BuySkin4() { BuySkin(5); }
void StoreSkinController::BuySkin6() { BuySkin(6); }
void StoreSkinController::BuySkin7() { BuySkin(7); }

void StoreSkinController::BuySkin(int n) {
  const SkinEntry* s = SkinTable::find(n);
  if (!s || s->price <= 0) return;
  // A skin already bought is only chosen: a second tap on a card never pays twice.
  if (owned(n)) {
    UsePlayer(n);
    return;
  }
  if (prefs().getInt(StaticStrings::PrefsGems) < s->price) {
    if (s->failOpensCurrencyPanel) {
      toast(StaticStrings::BuyFailed, kShortToastSeconds);
      invoke(&StoreSkinController::openCurrencyAfterShortBalance, kShortToastSeconds);
    } else {
      toast(StaticStrings::BuySkinFailedText, kToastSeconds);
    }
    return;
  }
  // The skin is saved as owned before the gems go, so that no stop in between loses a payment.
  prefs().setInt(SkinTable::ownedKey(n), 1);
  prefs().setInt(SkinTable::selectableKey(n), 1);
  prefs().addInt(StaticStrings::PrefsGems, -s->price);
  toast(StaticStrings::purchaseCompleteText, kToastSeconds);
  prefs().setInt(SkinTable::kSelectedKey, n);
  showCards();
  updateGemsTexts();
  showBalance();
}

void StoreSkinController::UsePlayer(int n) {
  if (!owned(n)) return;
  prefs().setInt(SkinTable::kSelectedKey, n);
  showCards();
}

// --- Doors --------------------------------------------------------------------------------------

void StoreSkinController::CloseShop() {
  if (Media::InterstitialLoaded()) Media::Show(Media::Type::Interstitial, nullptr, nullptr);
  entity().setActive(false);
  if (Map) Map->setActive(true);
}

void StoreSkinController::OpenShop() {
  entity().setActive(false);
  if (OnpenIAP) OnpenIAP();
}

void StoreSkinController::openCurrencyAfterShortBalance() { OpenShop(); }

void StoreSkinController::updateGemsTexts() {
  setText(txtGem.get(), std::to_string(prefs().getInt(StaticStrings::PrefsGems)));
}

void StoreSkinController::toast(const std::string& text, double seconds) {
  ToastController::Show(scene(), toastPrefab, &entity(), text, seconds);
}

}  // namespace game
