#include "game/services/RewardedAdSlot.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"

namespace game {

RewardedAdSlot::RewardedAdSlot(AdNetwork& network, std::string adUnitId)
    : AdSlot(network, std::move(adUnitId)), self_(std::make_shared<RewardedAdSlot*>(this)) {
  Initialize();
}

RewardedAdSlot::~RewardedAdSlot() {
  network_.setHandler(AdFormat::Rewarded, nullptr);
  *self_ = nullptr;
}

void RewardedAdSlot::Initialize() {
  network_.setHandler(AdFormat::Rewarded, [this](AdEvent event, const std::string&) {
    if (event == AdEvent::Rewarded) postToMainThread(&RewardedAdSlot::PayReward);
    if (event == AdEvent::Closed) {
      postToMainThread(&RewardedAdSlot::VideoClosed);
      Request();
    }
  });
  Request();
}

// The reward may come on the network's own thread: the game hears of it only through the queue the
// frame loop drains.
void RewardedAdSlot::postToMainThread(void (RewardedAdSlot::*step)()) {
  std::weak_ptr<RewardedAdSlot*> weak = self_;
  eng::Dispatcher::main().post([weak, step] {
    if (auto self = weak.lock(); self && *self) ((*self)->*step)();
  });
}

void RewardedAdSlot::Request() { network_.load(AdFormat::Rewarded, AdUnitId, buildRequest()); }

bool RewardedAdSlot::IsLoaded() { return network_.isLoaded(AdFormat::Rewarded); }

void RewardedAdSlot::Show(MediaCallback complete, MediaCallback fail) {
  OnComplete = std::move(complete);
  OnFail = std::move(fail);
  if (IsLoaded()) {
    shown_.push_back({OnComplete});
    network_.show(AdFormat::Rewarded);
  } else if (OnFail) {
    OnFail();
  }
}

void RewardedAdSlot::PayReward() {
  if (shown_.empty() || shown_.front().paid) {
    eng::logLine("rewarded advert: a reward for no video, or paid already, is ignored");
    return;
  }
  shown_.front().paid = true;
  // Copied first: the completion may show the next video.
  MediaCallback complete = shown_.front().complete;
  if (complete) complete();
}

// Queued after the video's reward, so a watched video has paid before this; a skipped one never will.
void RewardedAdSlot::VideoClosed() {
  if (!shown_.empty()) shown_.pop_front();
}

}  // namespace game
