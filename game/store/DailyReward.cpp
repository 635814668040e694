#include "game/store/DailyReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/menu/StaticStrings.h"
#include "game/services/ToastController.h"
#include "game/store/TimeManager.h"

namespace game {

namespace {

constexpr const char* kGiftDay = "GiftDay";
constexpr const char* kTimer = "_timer";
constexpr const char* kDate = "_date";

eng::SettingsStore& prefs() { return eng::SettingsStore::instance(); }

// Days claimed, as far as the marks and frames can show them.
int claimedDays() { return std::clamp(prefs().getInt(kGiftDay), 0, DailyReward::kDays); }

void setText(const eng::Ref<eng::Entity>& e, const std::string& text) {
  if (auto* t = e ? e->getComponent<eng::UiText>() : nullptr) t->text = text;
}

}  // namespace

int DailyReward::dayCoins(int day) {
  static constexpr int coins[kDays] = {StaticStrings::Daily1_Coins, StaticStrings::Daily2_Coins,
                                       StaticStrings::Daily3_Coins, StaticStrings::Daily4_Coins,
                                       StaticStrings::Daily5_Coins, StaticStrings::Daily6_Coins,
                                       StaticStrings::Daily7_Coins};
  return day >= 1 && day <= kDays ? coins[day - 1] : 0;
}

int DailyReward::dayGems(int day) {
  static constexpr int gems[kDays] = {StaticStrings::Daily1_Gems, StaticStrings::Daily2_Gems,
                                      StaticStrings::Daily3_Gems, StaticStrings::Daily4_Gems,
                                      StaticStrings::Daily5_Gems, StaticStrings::Daily6_Gems,
                                      StaticStrings::Daily7_Gems};
  return day >= 1 && day <= kDays ? gems[day - 1] : 0;
}

void DailyReward::Start() {
  // The network clock comes up with the menu, whether or not a reward is waiting.
  TimeManager::sharedInstance().StartOnce();
  if (prefs().getInt(kGiftDay) > kDays - 1) {
    entity().setActive(false);  // all seven rewards are claimed
    return;
  }
  for (int d = 1; d <= kDays; ++d) {
    setText(txtDay_Coins[d - 1], std::to_string(dayCoins(d)));
    setText(txtDay_Gems[d - 1], std::to_string(dayGems(d)));
  }
  setShown(progressBar, false);
  if (prefs().getString(kTimer).empty()) {
    enableButton();
    return;
  }
  disableButton();
  startCheckTime();
}

void DailyReward::Update() {
  if (!_timerIsReady || _timerComplete || _endTime <= 0 || prefs().getString(kTimer).empty()) return;
  _value -= static_cast<float>(eng::Time::deltaTime() / _endTime);
  setProgress(_value);
  if (_value <= 0) {
    // Offered only once the network clock agrees that the wait is over.
    _timerComplete = true;
    startCheckTime();
  }
}

void DailyReward::Open() {
  setShown(daily, true);
  if (claimable_) ShowItem();
}

void DailyReward::Close() { setShown(daily, false); }

void DailyReward::enableButton() {
  setShown(daily, true);
  setShown(progressBar, false);
  ShowItem();
  if (auto* b = timerButton ? timerButton->getComponent<eng::UiButton>() : nullptr) b->setInteractable(true);
  setLabel(kClaimText);
  claimable_ = true;
}

void DailyReward::disableButton() {
  claimable_ = false;
  if (prefs().hasKey(kGiftDay))
    for (int i = 0; i < claimedDays(); ++i) setShown(arrImgGift[i], true);
  if (auto* b = timerButton ? timerButton->getComponent<eng::UiButton>() : nullptr) b->setInteractable(false);
  setLabel(kNotReadyText);
}

void DailyReward::ShowItem() {
  for (int d = 1; d <= kDays; ++d) {
    setText(txtDay_Coins[d - 1], std::to_string(dayCoins(d)));
    setText(txtDay_Gems[d - 1], std::to_string(dayGems(d)));
  }
  const int claimed = claimedDays();
  // The frame after the last claimed day is the one now within reach.
  for (int i = 1; i <= claimed && i < kDays; ++i)
    if (auto* img = arrParentGift[i] ? arrParentGift[i]->getComponent<eng::UiImage>() : nullptr)
      img->setSprite(isImgGift);
  for (int i = 0; i < claimed; ++i) setShown(arrImgGift[i], true);
}

void DailyReward::rewardClicked() {
  // One claim per offer: a second tap in the same frame, or a tap on a button that a test or a
  // stale event still reaches, pays nothing.
  if (!claimable_) return;
  claimable_ = false;
  // The claim is marked before it is paid, so that an end of the program in between loses at
  // most this reward and never pays it twice.
  prefs().setString(kTimer, kStandby);
  const int day = std::max(prefs().getInt(kGiftDay), 0) + 1;
  prefs().setInt(kGiftDay, day);
  claimReward(day);
  if (UpdateNumber) UpdateNumber();
  startRoutine(CloseDaily());
  startCheckTime();
}

void DailyReward::claimReward(int day) {
  if (day < 1 || day > kDays) return;
  prefs().addInt(StaticStrings::PrefsGems, dayGems(day));
  prefs().addInt(StaticStrings::PrefsCoins, dayCoins(day));
  if (!toastPrefab.empty())
    ToastController::Show(scene(), toastPrefab, toastParent.get(), kClaimedToast, 1.5);
}

eng::Routine DailyReward::CloseDaily() {
  co_await eng::waitRealtime(1.5);
  setShown(daily, false);
}

void DailyReward::startCheckTime() {
  if (checkRoutine_ >= 0) stopRoutine(checkRoutine_);
  checkRoutine_ = startRoutine(CheckTime());
}

eng::Routine DailyReward::CheckTime() {
  disableButton();
  setLabel(kCheckingText);
  co_await TimeManager::sharedInstance().getTime();
  updateTime();
}

void DailyReward::updateTime() {
  const TimeManager& clock = TimeManager::sharedInstance();
  // No reply this run: the check ends without a result and the button stays off.
  if (!clock.current()) return;
  const int today = clock.getCurrentDateNow();
  const std::string timer = prefs().getString(kTimer);
  if (timer == kStandby) {
    // The date goes first: ending in between leaves "Standby", which is stamped again next time.
    prefs().setInt(kDate, today);
    prefs().setString(kTimer, clock.getCurrentTimeNow());
    configTimerSettings();
    return;
  }
  if (timer.empty()) return;
  const int claimedOn = prefs().getInt(kDate);
  if (!NetworkTime::plausibleDateNumber(claimedOn)) {
    eng::logLine("daily reward: the saved claim date " + std::to_string(claimedOn) +
                 " is not a date; the next reward is offered");
    enableButton();
  } else if (claimedOn < today) {
    enableButton();
  } else if (claimedOn == today) {
    configTimerSettings();
  }
  // A claim dated after today: the network clock or the save is wrong; the button stays off.
}

void DailyReward::configTimerSettings() {
  const TimeManager& clock = TimeManager::sharedInstance();
  const auto stamp = NetworkTime::parseTimeOfDay(prefs().getString(kTimer));
  if (!stamp)
    eng::logLine("daily reward: the saved claim time is not a time of day; the wait runs from midnight");
  _startTime = stamp.value_or(0);
  _endTime = hours * 3600.0 + minutes * 60.0 + seconds;
  const double now = clock.current() ? clock.current()->secondsOfDay : 0;
  // A clock that went back within the day counts as no time passed, not as more than a full wait.
  const double elapsed = std::max(0.0, now - _startTime);
  _remainingTime = _endTime - elapsed;
  _value = _endTime > 0 ? static_cast<float>(_remainingTime / _endTime) : 0.f;
  setProgress(_value);
  if (elapsed >= _endTime) {
    _timerComplete = true;
    enableButton();
  } else {
    _timerComplete = false;
    disableButton();
    _timerIsReady = true;
    setShown(progressBar, true);
  }
}

void DailyReward::setLabel(const std::string& text) { setText(timeLabel, text); }

void DailyReward::setProgress(float value) {
  auto* r = _progress ? _progress->getComponent<eng::UiRect>() : nullptr;
  if (r) r->size.x = progressWidth * std::clamp(value, 0.f, 1.f);
}

void DailyReward::setShown(const eng::Ref<eng::Entity>& e, bool on) {
  if (e) e->setActive(on);
}

}  // namespace game
