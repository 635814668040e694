#pragma once
#include <mutex>
#include <string>

#include "game/services/AdNetwork.h"
#include "game/services/IMedia.h"
#include "game/services/Media.h"

namespace game {

// One advert slot of the facade, driving one format of the network.
class AdSlot : public Media, public IMedia {
 public:
  AdSlot(AdNetwork& network, std::string adUnitId) : AdUnitId(std::move(adUnitId)), network_(network) {}

  const std::string AdUnitId;

  void Initialize() override = 0;
  void Show(MediaCallback complete, MediaCallback fail) override = 0;
  void Destroy() override = 0;
  virtual void Request() = 0;
  virtual bool IsLoaded() = 0;

 protected:
  AdNetwork& network_;
  // Requests are rebuilt from the network's threads (a closed advert asks for the next one).
  std::mutex requestMutex_;
  AdRequest request;

  // A request that names the test device and nothing else; kept as the slot's `request`.
  AdRequest buildRequest() {
    std::lock_guard lock(requestMutex_);
    request = AdRequest{TestDeviceId()};
    return request;
  }
  // The opening and leaving-the-app events only go to the log, alike for every slot.
  static void logOpeningOrLeaving(AdEvent event);

  AdRequest currentRequest() {
    std::lock_guard lock(requestMutex_);
    return request;
  }
};

}  // namespace game
