#pragma once
#include <deque>
#include <memory>

#include "game/services/AdSlot.h"

namespace game {

// A rewarded video. Its completion runs only when the network reports the reward earned, and then
// on the main thread; a video closed early runs neither callback. The next video loads when one closes.
class RewardedAdSlot : public AdSlot {
 public:
  RewardedAdSlot(AdNetwork& network, std::string adUnitId);
  ~RewardedAdSlot() override;

  // Those of the most recent Show: only one video is shown at a time.
  MediaCallback OnComplete, OnFail;

  void Initialize() override;
  void Show(MediaCallback complete, MediaCallback fail) override;
  void Destroy() override {}
  void Request() override;
  bool IsLoaded() override;

 private:
  // Lets the actions handed to the main thread find out that the slot is gone.
  std::shared_ptr<RewardedAdSlot*> self_;
  // The completions of the videos shown and not yet closed, oldest first: a reward pays the video
  // it belongs to, and at most once.
  struct Shown {
    MediaCallback complete;
    bool paid = false;
  };
  std::deque<Shown> shown_;

  void postToMainThread(void (RewardedAdSlot::*step)());
  void PayReward();
  void VideoClosed();
};

}  // namespace game
