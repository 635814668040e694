#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

namespace game {

// The offer on the death panel: a countdown with three ways back into the level (pay gems, watch
// a rewarded advert, or, once the count is low enough, decline). Every choice reloads the level;
// when the count runs out the offer gives way to the loss panel.
class Continue : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> imgtime;   // the countdown display
  eng::UiImage* circle = nullptr;  // radial fill: the time left, 1 = full
  float current = 0;
  float total = 0;
  eng::UiText* txtTime = nullptr;
  eng::Ref<eng::Entity> nothanks, reward, yes;
  bool istime = false;
  std::string toastPrefab;
  eng::Ref<eng::Entity> toastParent;  // where toasts appear
  int dtNo = 5;
  eng::Ref<eng::Entity> panelLoss;

  // The count used when the interface gives none, or one that cannot be counted down.
  static constexpr float kDefaultTime = 10;

  void OnEnable() override;
  void Update() override;

  void Yes();
  void ReWard();
  void Nothanks();
  void ClosePop();
  void Replay();

 private:
  bool opened_ = false;
  bool rewardPaid_ = false;  // one reload per watched advert, however often it reports

  void Open();
  void ShowTime();
  eng::Routine showTimeNextFrame();
  void endCountdown();
  void showToast(const std::string& message);
  void loadLevel();
};

}  // namespace game
