/*
 * Keeps one interstitial loading or ready: construction requests the first and each Closed event
 * requests the next. Show stores its callbacks, then runs one of them before it returns.
 */
#include "game/services/InterstitialAdSlot.h"

#include "engine/core/Log.h"

namespace game {

InterstitialAdSlot::InterstitialAdSlot(AdNetwork& network, std::string adUnitId)
    : AdSlot(network, std::move(adUnitId)) {
  // During construction this virtual call reaches this class's own Initialize, not an override in
  // a derived class.
  Initialize();
}

InterstitialAdSlot::~InterstitialAdSlot() { network_.setHandler(AdFormat::Interstitial, nullptr); }

void InterstitialAdSlot::Initialize() {
  // Hooked before the first Request, so the outcome of that load is heard.
  network_.setHandler(AdFormat::Interstitial, [this](AdEvent event, const std::string& message) {
    switch (event) {
      case AdEvent::Closed:
        Request();
        break;
      case AdEvent::Loaded:
        eng::logLine("HandleAdLoaded event received");
        break;
      case AdEvent::FailedToLoad:
        eng::logLine("HandleFailedToReceiveAd event received with message: " + message);
        break;
      default:
        logOpeningOrLeaving(event);
        break;
    }
  });
  Request();
}

void InterstitialAdSlot::Request() { network_.load(AdFormat::Interstitial, AdUnitId, buildRequest()); }

bool InterstitialAdSlot::IsLoaded() { return network_.isLoaded(AdFormat::Interstitial); }

void InterstitialAdSlot::Show(MediaCallback complete, MediaCallback fail) {
  OnComplete = std::move(complete);
  OnFail = std::move(fail);
  if (IsLoaded()) {
    // Showing uses up the loaded advert, so IsLoaded is false until the next load finishes.
    network_.show(AdFormat::Interstitial);
    if (OnComplete) OnComplete();
  } else if (OnFail) {
    OnFail();
  }
}

void InterstitialAdSlot::Destroy() { network_.destroy(AdFormat::Interstitial); }

}  // namespace game
