#pragma once
#include <functional>
#include <memory>
#include <string>

namespace game {

class AdNetwork;
class AdSlot;

// The one way to adverts: callers ask whether an advert of a type is loaded and ask for it to be
// shown, with what to do when it completes and when it cannot be shown. Rewards are granted only in
// a rewarded advert's completion, which always arrives on the main thread. The slots live for the run.
class Media {
 public:
  enum class Type { Banner = 0, Interstitial = 1, Rewarded = 2 };

  // Advertising application and ad unit identifiers, per platform (settings; the iOS set is unused).
  static std::string AndroidAppId, IOSAppId;
  static std::string BannerAndroidAdUnitId, BannerIOSAdUnitId;
  static std::string InterstitialAndroidAdUnitId, InterstitialIOSAdUnitId;
  static std::string RewardedAndroidAdUnitId, RewardedIOSAdUnitId;

  static std::shared_ptr<AdSlot> bannerSlot, interstitialSlot, rewardedSlot;

  // Sets the slots up on the network chosen with UseNetwork (the house network by default). Later
  // calls keep the slots that exist, so every scene may ask for it.
  static void Initialize();
  static bool BannerLoaded();
  static bool InterstitialLoaded();
  static bool RewardedLoaded();
  // Shows the advert of the type; a type outside the three does nothing.
  static void Show(Type type, std::function<void()> onComplete, std::function<void()> onFail);
  static void DestroyBanner();
  // An interstitial or rewarded advert covers the screen: the game leaves the keys alone meanwhile.
  static bool FullScreenAdvertShowing();

  // The network the slots will use; replacing it drops the slots (Initialize sets them up again).
  static void UseNetwork(std::shared_ptr<AdNetwork> network);
  static AdNetwork* network();
  // Drops the slots and the network (the end of the run, and tests).
  static void Shutdown();

  // The identifiers of the running platform: empty on anything but a phone.
  static std::string AppId();
  static std::string BannerAdUnitId();
  static std::string InterstitialAdUnitId();
  static std::string RewardedAdUnitId();
  // The one test device every request names (a setting).
  static std::string TestDeviceId();
};

}  // namespace game
