#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/AdNetwork.h"

namespace eng {
class Entity;
class Scene;
class UiText;
}  // namespace eng

namespace game {

class HouseAdNetwork;

// A house advert on the whole screen, over everything else: a picture, a countdown and a close
// button. A rewarded advert pays once its countdown has run out; closed before that it pays nothing.
// An interstitial closes by itself at the end. It counts real time, so it runs over a paused game.
class AdOverlay : public eng::Behaviour {
 public:
  static eng::Entity* Open(eng::Scene& scene, AdFormat format, double seconds,
                           std::weak_ptr<HouseAdNetwork> network);

  AdFormat format = AdFormat::Interstitial;
  double remaining = 0;
  bool completed = false;
  eng::UiText* countdown = nullptr;

  void Update() override;
  void OnDestroy() override;
  // The close button: the advert ends, watched to its end or not.
  void Close();

 private:
  std::weak_ptr<HouseAdNetwork> network_;
  bool closed_ = false;

  void showCountdown();
  void reportClosed();
};

}  // namespace game
