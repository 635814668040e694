#pragma once
#include "game/services/AdSlot.h"

namespace game {

// The banner at the bottom of the screen. It always counts as loaded: showing it loads a fresh
// advert into the view and shows the view.
class BannerAdSlot : public AdSlot {
 public:
  BannerAdSlot(AdNetwork& network, std::string adUnitId);
  ~BannerAdSlot() override;

  void Initialize() override;
  void Show(MediaCallback complete, MediaCallback fail) override;
  void Destroy() override;
  void Request() override;
  bool IsLoaded() override { return true; }
};

}  // namespace game
