/*
 * Drives the banner format: construction hooks the network's events and builds a request, and Show
 * loads with the stored request before showing. Request only rebuilds that stored request and
 * starts no load, so a Closed event merely renews it for the next Show.
 */
#include "game/services/BannerAdSlot.h"

#include "engine/core/Log.h"

namespace game {

BannerAdSlot::BannerAdSlot(AdNetwork& network, std::string adUnitId) : AdSlot(network, std::move(adUnitId)) {
  Initialize();
}

// The handler captures `this`, so it must be unhooked before the slot goes.
BannerAdSlot::~BannerAdSlot() { network_.setHandler(AdFormat::Banner, nullptr); }

void BannerAdSlot::Initialize() {
  network_.setHandler(AdFormat::Banner, [this](AdEvent event, const std::string&) {
    if (event == AdEvent::Closed) Request();
    logOpeningOrLeaving(event);
  });
  Request();
}

void BannerAdSlot::Request() { buildRequest(); }

void AdSlot::logOpeningOrLeaving(AdEvent event) {
  if (event == AdEvent::Opening) eng::logLine("HandleAdOpened event received");
  if (event == AdEvent::LeavingApplication) eng::logLine("HandleAdLeavingApplication event received");
}

// The banner ignores both callbacks.
void BannerAdSlot::Show(MediaCallback, MediaCallback) {
  network_.load(AdFormat::Banner, AdUnitId, currentRequest());
  network_.show(AdFormat::Banner);
}

void BannerAdSlot::Destroy() { network_.destroy(AdFormat::Banner); }

}  // namespace game
