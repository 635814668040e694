/*
 * Holds the advert network and its three slots as state shared by the whole game, and passes each
 * request to the slot of its type. Initialize must run before Show has anything to show; until
 * then the queries answer false. The slots refer to the network without owning it, so the network
 * has to be in place before them and go after them.
 */
#include "game/services/Media.h"

#include "engine/core/Log.h"
#include "game/services/BannerAdSlot.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/InterstitialAdSlot.h"
#include "game/services/RewardedAdSlot.h"

namespace game {

namespace {
// Defined before the slots so that it outlives them at the end of the run.
std::shared_ptr<AdNetwork> g_network;
}  // namespace

std::string Media::AndroidAppId = "hoplands-house-app";
std::string Media::IOSAppId;
std::string Media::BannerAndroidAdUnitId = "hoplands-house-banner";
std::string Media::BannerIOSAdUnitId;
std::string Media::InterstitialAndroidAdUnitId = "hoplands-house-interstitial";
std::string Media::InterstitialIOSAdUnitId;
std::string Media::RewardedAndroidAdUnitId = "hoplands-house-rewarded";
std::string Media::RewardedIOSAdUnitId;

std::shared_ptr<AdSlot> Media::bannerSlot, Media::interstitialSlot, Media::rewardedSlot;

namespace {
// The platform is chosen when the game is compiled; the casts to void only quiet the warning about
// the unused parameter.
std::string forPlatform(const std::string& android, const std::string& ios) {
#if defined(__ANDROID__)
  (void)ios;
  return android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  (void)android;
  return ios;
#else
  (void)android;
  (void)ios;
  return "";
#endif
}
}  // namespace

std::string Media::AppId() { return forPlatform(AndroidAppId, IOSAppId); }
std::string Media::BannerAdUnitId() { return forPlatform(BannerAndroidAdUnitId, BannerIOSAdUnitId); }
std::string Media::InterstitialAdUnitId() {
  return forPlatform(InterstitialAndroidAdUnitId, InterstitialIOSAdUnitId);
}
std::string Media::RewardedAdUnitId() { return forPlatform(RewardedAndroidAdUnitId, RewardedIOSAdUnitId); }
std::string Media::TestDeviceId() { return "hoplands-test-device"; }

void Media::Initialize() {
  // The banner slot stands for all three, since they are created and dropped together.
  if (bannerSlot) return;
  // A network given to UseNetwork beforehand is kept; the house network only fills the gap.
  if (!g_network) g_network = std::make_shared<HouseAdNetwork>(HouseAdConfig::fromSettings());
  // Comes before the slots because a slot may ask for its first advert while being constructed, as
  // the rewarded one does.
  g_network->initialize(AppId());
  bannerSlot = std::make_shared<BannerAdSlot>(*g_network, BannerAdUnitId());
  interstitialSlot = std::make_shared<InterstitialAdSlot>(*g_network, InterstitialAdUnitId());
  rewardedSlot = std::make_shared<RewardedAdSlot>(*g_network, RewardedAdUnitId());
}

bool Media::BannerLoaded() { return bannerSlot && bannerSlot->IsLoaded(); }
bool Media::InterstitialLoaded() { return interstitialSlot && interstitialSlot->IsLoaded(); }
bool Media::RewardedLoaded() { return rewardedSlot && rewardedSlot->IsLoaded(); }

void Media::Show(Type type, std::function<void()> onComplete, std::function<void()> onFail) {
  // This copy shares ownership, so the slot outlives its own Show even if a callback resets the
  // static pointer.
  std::shared_ptr<AdSlot> slot;
  switch (type) {
    case Type::Banner:
      slot = bannerSlot;
      break;
    case Type::Interstitial:
      slot = interstitialSlot;
      break;
    case Type::Rewarded:
      slot = rewardedSlot;
      break;
    default:
      return;
  }
  if (!slot) {
    eng::logLine("adverts are not set up: nothing shown");
    return;
  }
  slot->Show(std::move(onComplete), std::move(onFail));
}

void Media::DestroyBanner() {
  // The slot object stays, so a later Initialize still finds it and returns at once.
  if (bannerSlot) bannerSlot->Destroy();
}

bool Media::FullScreenAdvertShowing() { return g_network && g_network->showingFullScreen(); }

void Media::UseNetwork(std::shared_ptr<AdNetwork> network) {
  // Slots bound to the old network must go before it is replaced.
  Shutdown();
  g_network = std::move(network);
}

// Lent, not owned: null before a network is set and after Shutdown.
AdNetwork* Media::network() { return g_network.get(); }

void Media::Shutdown() {
  // Slots first: the rewarded slot's destructor still calls the network to remove its handler.
  bannerSlot.reset();
  interstitialSlot.reset();
  rewardedSlot.reset();
  g_network.reset();
}

}  // namespace game
