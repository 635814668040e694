#pragma once
#include "game/services/AdSlot.h"

namespace game {

// A full-screen advert between screens. Its completion runs as soon as it is shown, without
// waiting for the viewer to close it; the next one loads when it closes.
class InterstitialAdSlot : public AdSlot {
 public:
  InterstitialAdSlot(AdNetwork& network, std::string adUnitId);
  ~InterstitialAdSlot() override;

  MediaCallback OnComplete, OnFail;

  void Initialize() override;
  void Show(MediaCallback complete, MediaCallback fail) override;
  void Destroy() override;
  void Request() override;
  bool IsLoaded() override;
};

}  // namespace game
