#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "game/services/AdNetwork.h"

namespace game {

// How the house network behaves: whether adverts come at all, how long they take to load and how
// long one runs before it can pay. Chosen by the "ADS_FILL" setting or `--ads` for one run.
struct HouseAdConfig {
  enum class Fill { Full, None, Slow };
  Fill fill = Fill::Full;
  double loadSeconds = 1.0;      // with Full (and None, which then fails)
  double slowLoadSeconds = 8.0;  // with Slow
  double rewardedSeconds = 5.0;
  double interstitialSeconds = 3.0;

  double delay() const { return fill == Fill::Slow ? slowLoadSeconds : loadSeconds; }
  // "fill", "none" or "slow"; anything else is no choice.
  static std::optional<Fill> parseFill(std::string_view text);
  // The saved choice, unless the command line made one for this run.
  static HouseAdConfig fromSettings();
  static inline std::optional<Fill> commandLineFill;
};

// Our own advertising network: adverts for the game itself, drawn as full-screen overlays of the
// game's art over whatever scene runs. It behaves as an outside network would: loads finish after a
// delay and every event is raised on its own thread (without threads, from the frame loop's queue).
class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
 public:
  explicit HouseAdNetwork(HouseAdConfig config);
  ~HouseAdNetwork() override;

  void initialize(const std::string& appId) override;
  void setHandler(AdFormat format, EventHandler handler) override;
  void load(AdFormat format, const std::string& adUnitId, const AdRequest& request) override;
  bool isLoaded(AdFormat format) const override;
  void show(AdFormat format) override;
  void destroy(AdFormat format) override;
  bool showingFullScreen() const override { return overlay_.get() != nullptr; }

  // From the overlay (main thread): the advert ran to its end; the viewer closed it.
  void advertCompleted(AdFormat format);
  void advertClosed(AdFormat format);

  // Waits until nothing is left to raise or load, at most `seconds` (tests and shutdown).
  bool waitIdle(double seconds);
  const HouseAdConfig& config() const { return config_; }
  eng::Entity* overlay() const { return overlay_.get(); }
  eng::Entity* banner() const { return banner_.get(); }

 private:
  using Clock = std::chrono::steady_clock;
  HouseAdConfig config_;
  std::mutex handlerMutex_;  // held while a handler runs, so a slot can unhook itself safely
  std::array<EventHandler, 3> handlers_;
  std::array<std::atomic<bool>, 3> loaded_{};
  std::array<bool, 3> loading_{};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> tasks_;
  int running_ = 0;
  bool stopping_ = false;
  std::thread thread_;

  eng::Ref<eng::Entity> overlay_, banner_;

  void schedule(double seconds, std::function<void()> task);
  void scheduleOnFrameLoop(Clock::time_point due, std::function<void()> task);
  void raise(AdFormat format, AdEvent event, const std::string& message = {});
  void runEvents();
};

}  // namespace game
