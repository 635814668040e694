#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The free-coins gift before the level-finish panel: a highlight runs over three coin offers and
// stops on one after a random number of clock ticks; a watched rewarded advert then pays the offer
// it stopped on, and the gift gives way to the panel's content.
class GiftCoin : public eng::Behaviour {
 public:
  std::string imgChoose, unimgChoose;  // the highlighted offer's picture and the others'
  eng::Ref<eng::Entity> giftcoin1, giftcoin2, giftcoin3;
  int dt = 0;          // roulette clock, in ticks
  int timerandom = 0;  // the tick at which the roulette stops
  bool stop = false;
  int k = 0;                     // the offer the roulette stopped on, 1 to 3; 0 until then
  eng::Ref<eng::Entity> finish;  // shown when the gift is over
  std::string toastPrefab;
  eng::Ref<eng::Entity> toastParent;  // where toasts appear
  std::array<int, 5> arrtime{100, 220, 260, 280, 300};

  void OnEnable() override;
  void Update() override;

  void FreeCoin();
  void ShowPop();
  void ShowLevelCompleted();

 private:
  bool opened_ = false;
  bool claimWaiting_ = false;  // claimed between the stop and the choice of the offer
  bool paid_ = false;          // one payment per gift, however often an advert reports

  void Open();
  eng::Routine clock();
  eng::Routine highlight();
  void showHighlight(int n);
  void payReward();
  eng::Routine thanksOnceInSight();
  void showToast(const std::string& message, double seconds);
};

}  // namespace game
