#include "game/ui/Continue.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/services/Media.h"
#include "game/services/ToastController.h"
#include "game/ui/GameMenusController.h"

namespace game {

namespace {

constexpr double kToastSeconds = 1.5;

void setShown(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

// The countdown's length from the interface; a missing interface or a length that cannot be
// counted down (zero, negative, not a number) gets the default.
float countdownLength() {
  const GameMenusController* menus = GameManager::Instance().gameMenusController.get();
  const float length = menus ? menus->timeloss : Continue::kDefaultTime;
  if (std::isfinite(length) && length > 0) return length;
  eng::logLine("continue offer: countdown of " + std::to_string(length) + " s cannot run, " +
               std::to_string(Continue::kDefaultTime) + " s instead");
  return Continue::kDefaultTime;
}

}  // namespace

// The offer opens with the death panel that holds it, once per level.
void Continue::OnEnable() {
  if (opened_) return;
  opened_ = true;
  Open();
}

void Continue::Open() {
  total = current = countdownLength();
  if (circle) circle->setFillAmount(1);
  setShown(imgtime, false);
  setShown(nothanks, false);
  setShown(reward, false);
  setShown(yes, false);
  // The death panel stopped the game; the countdown runs on the game's time.
  eng::Time::setTimeScale(1);
  startRoutine(showTimeNextFrame());
}

eng::Routine Continue::showTimeNextFrame() {
  co_await eng::nextFrame();
  ShowTime();
}

void Continue::ShowTime() {
  istime = true;
  setShown(imgtime, true);
  setShown(yes, true);
  setShown(reward, true);
}

void Continue::Update() {
  if (!istime) return;
  current -= static_cast<float>(eng::Time::deltaTime());
  const float fill = current / total;
  if (circle) circle->setFillAmount(fill);
  const int whole = static_cast<int>(current);  // toward zero
  if (txtTime) txtTime->text = std::to_string(whole);
  if (fill <= 0) {
    endCountdown();
    return;
  }
  if (whole == dtNo) setShown(nothanks, true);
}

void Continue::endCountdown() {
  istime = false;
  if (circle) circle->setFillAmount(0);
  if (txtTime) txtTime->entity().setActive(false);
  entity().setActive(false);
  setShown(panelLoss, true);
}

void Continue::Yes() {
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  if (prefs.getInt(StaticStrings::PrefsGems) < StaticStrings::Gemreplay) {
    showToast(StaticStrings::BuySkinFailedText);
    return;
  }
  GameManager& g = GameManager::Instance();
  if (!g.replaybuygem) return;
  prefs.addInt(StaticStrings::PrefsGems, -StaticStrings::Gemreplay);
  // The interface hands back the hub's small gem amount: the continue costs 190 net.
  if (GameMenusController* menus = g.gameMenusController.get()) menus->UpdateGemsText(g.gems, false);
  loadLevel();
  // Still before the new level is built: it starts from the map's start or the checkpoint.
  g.replaybuygem = false;
  g.posreplay = {0, 0, 0};
}

void Continue::ReWard() {
  if (!Media::RewardedLoaded()) {
    showToast("No Ads !");
    return;
  }
  eng::Ref<Continue> self(this);
  Media::Show(
      Media::Type::Rewarded,
      [self] {
        // The level may have been left while the advert ran; then there is nothing to continue.
        if (!self || self->rewardPaid_) return;
        self->rewardPaid_ = true;
        GameManager::Instance().replaybuygem = false;
        self->loadLevel();
      },
      [] {});
}

void Continue::Nothanks() {
  GameManager::Instance().replaybuygem = false;
  loadLevel();
}

void Continue::ClosePop() { setShown(panelLoss, false); }

void Continue::Replay() { loadLevel(); }

void Continue::loadLevel() {
  if (eng::Engine* engine = scene().engine()) engine->loadScene("GameScene");
}

void Continue::showToast(const std::string& message) {
  eng::Entity* parent = toastParent ? toastParent.get() : entity().parent();
  ToastController::Show(scene(), toastPrefab, parent, message, kToastSeconds);
}

}  // namespace game
