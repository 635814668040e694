#pragma once
#include <functional>
#include <string>

namespace game {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };
enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeavingApplication };

// What an advert request carries: the one test device the network is told about.
struct AdRequest {
  std::string testDeviceId;
};

// What the advert slots need of an advertising network. Events may be raised on any thread, so a
// handler must not touch scene objects itself (the rewarded slot hands its event to the main thread).
// Every operation may be called from any thread except show and destroy, which belong to the main one.
class AdNetwork {
 public:
  using EventHandler = std::function<void(AdEvent, const std::string& message)>;
  virtual ~AdNetwork() = default;

  virtual void initialize(const std::string& appId) = 0;
  // One handler per format; a later one replaces the earlier.
  virtual void setHandler(AdFormat format, EventHandler handler) = 0;
  // Starts loading one advert of the format; a banner only keeps the request for its next show.
  virtual void load(AdFormat format, const std::string& adUnitId, const AdRequest& request) = 0;
  virtual bool isLoaded(AdFormat format) const = 0;
  // Shows the loaded advert (the banner: its view), using it up.
  virtual void show(AdFormat format) = 0;
  virtual void destroy(AdFormat format) = 0;
  // A full-screen advert is up: it has the screen, the keys and the pointers (main thread).
  virtual bool showingFullScreen() const = 0;
};

}  // namespace game
