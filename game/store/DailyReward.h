#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The daily reward of the main menu: coins and gems once a day for seven days. Whether a day has
// passed is decided by the network clock (TimeManager), never by the device's clock.
//
// Saved keys: "GiftDay" (rewards claimed, 0 to 7), "_timer" (empty, "Standby" or the network time
// of the last claim), "_date" (its date as YYYYMMDD), "COINS", "GEMS".
class DailyReward : public eng::Behaviour {
 public:
  static constexpr int kDays = 7;
  static inline const std::string kStandby = "Standby";
  static inline const std::string kClaimText = "CLAIM REWARD";
  static inline const std::string kNotReadyText = "NOT READY";
  static inline const std::string kCheckingText = "Checking the time";
  static inline const std::string kClaimedToast = "Recived Success!";

  eng::Ref<eng::Entity> daily;        // the panel
  eng::Ref<eng::Entity> timerButton;  // the claim button
  eng::Ref<eng::Entity> timeLabel;    // its caption
  eng::Ref<eng::Entity> _progress;    // the fill bar of the wait still ahead (its width follows _value)
  float progressWidth = 0;            // the bar's width when full
  eng::Ref<eng::Entity> progressBar;  // the bar with its frame, shown only while a wait runs
  // The wait after a claim after which the next reward is offered on the same network day.
  int hours = 24, minutes = 0, seconds = 0;

  bool _timerComplete = false, _timerIsReady = false;
  double _startTime = 0, _endTime = 0, _remainingTime = 0;  // seconds
  float _value = 1;

  std::array<eng::Ref<eng::Entity>, kDays> txtDay_Coins, txtDay_Gems;  // index 0 = day 1
  std::string isImgGift;                                               // a reached day frame's sprite
  std::array<eng::Ref<eng::Entity>, kDays> arrImgGift;                 // claimed marks
  std::array<eng::Ref<eng::Entity>, kDays> arrParentGift;              // day frames

  std::string toastPrefab;  // the menu's toast template
  eng::Ref<eng::Entity> toastParent;
  // The main menu's UpdateNumber: refreshes its balance labels after a claim.
  std::function<void()> UpdateNumber;

  void Start() override;
  void Update() override;

  void rewardClicked();
  void enableButton();
  void disableButton();
  void ShowItem();
  // Opens the panel (the menu's door to it).
  void Open();
  void Close();

  bool claimable() const { return claimable_; }
  static int dayCoins(int day);
  static int dayGems(int day);

 private:
  bool claimable_ = false;
  int checkRoutine_ = -1;

  void claimReward(int day);
  void startCheckTime();
  eng::Routine CheckTime();
  eng::Routine CloseDaily();
  void updateTime();
  void configTimerSettings();
  void setLabel(const std::string& text);
  void setProgress(float value);
  void setShown(const eng::Ref<eng::Entity>& e, bool on);
};

}  // namespace game
