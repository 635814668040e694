#include "game/ui/GiftCoin.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/services/Media.h"
#include "game/services/ToastController.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {

constexpr double kTickSeconds = 0.01;
constexpr double kStepSeconds = 0.2;    // the highlight moves on this often
constexpr double kSettleSeconds = 0.1;  // from the stop to the offer being chosen

int coinsOf(int offer) {
  switch (offer) {
    case 1:
      return StaticStrings::Finish_Coins1;
    case 2:
      return StaticStrings::Finish_Coins2;
    case 3:
      return StaticStrings::Finish_Coins3;
    default:
      return 0;
  }
}

}  // namespace

// The gift opens with the level-finish panel, once per level.
void GiftCoin::OnEnable() {
  if (opened_) return;
  opened_ = true;
  Open();
}

void GiftCoin::Open() {
  // The level-finish panel stopped the game; the roulette's waits run on the game's time.
  eng::Time::setTimeScale(1);
  // Only the middle three stop ticks are ever drawn.
  timerandom = arrtime[static_cast<size_t>(eng::Random::rangeInt(1, 4))];
  startRoutine(clock());
  startRoutine(highlight());
}

eng::Routine GiftCoin::clock() {
  while (dt < timerandom) {
    dt += 1;
    co_await eng::wait(kTickSeconds);  // every wait lasts a frame at least: one tick per frame at most
  }
}

void GiftCoin::Update() {
  if (dt == timerandom) stop = true;
}

eng::Routine GiftCoin::highlight() {
  int n = 1;
  for (;;) {
    co_await eng::wait(kStepSeconds);
    showHighlight(n);
    if (stop) break;
    n = n % 3 + 1;
  }
  co_await eng::wait(kSettleSeconds);
  k = n;
  if (claimWaiting_) {
    claimWaiting_ = false;
    FreeCoin();
  }
}

void GiftCoin::showHighlight(int n) {
  const eng::Ref<eng::Entity>* offers[] = {&giftcoin1, &giftcoin2, &giftcoin3};
  for (int i = 0; i < 3; ++i) {
    eng::Entity* e = offers[i]->get();
    if (auto* img = e ? e->getComponent<eng::UiImage>() : nullptr)
      img->setSprite(i + 1 == n ? imgChoose : unimgChoose);
  }
}

void GiftCoin::FreeCoin() {
  if (!stop || paid_) return;
  // Pressed as the highlight settles: the claim goes on once the offer is chosen, so a watched
  // advert always pays the offer the player saw.
  if (k == 0) {
    claimWaiting_ = true;
    return;
  }
  if (!Media::RewardedLoaded()) {
    showToast("No Ads !", 1.2);
    return;
  }
  eng::Ref<GiftCoin> self(this);
  Media::Show(
      Media::Type::Rewarded,
      [self] {
        if (self) self->payReward();
      },
      [] {});
}

void GiftCoin::payReward() {
  if (paid_) return;
  paid_ = true;
  try {
    eng::logLine("kkkkkkkkkkkkk : " + std::to_string(k));
    const int coins = coinsOf(k);
    if (coins > 0) eng::SettingsStore::instance().addInt(StaticStrings::PrefsCoins, coins);
    invoke(&GiftCoin::ShowPop, 1);
  } catch (const std::exception& e) {
    eng::logLine(std::string("gift reward: ") + e.what());
  }
}

void GiftCoin::ShowPop() { startRoutine(thanksOnceInSight()); }

// An advert pays before its viewer closes it: the thanks wait until the advert is off the screen,
// or the player would never see them.
eng::Routine GiftCoin::thanksOnceInSight() {
  co_await eng::waitUntil([] { return !Media::FullScreenAdvertShowing(); });
  showToast("Recived Coins Success!", 1.2);
  invoke(&GiftCoin::ShowLevelCompleted, 1);
}

void GiftCoin::ShowLevelCompleted() {
  entity().setActive(false);
  if (finish) finish->setActive(true);
  // The panel's coin total was written before the gift paid.
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get())
    menus->UpdateLevelFinishCoinsText();
}

void GiftCoin::showToast(const std::string& message, double seconds) {
  eng::Entity* parent = toastParent ? toastParent.get() : entity().parent();
  ToastController::Show(scene(), toastPrefab, parent, message, seconds);
}

}  // namespace game
