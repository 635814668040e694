/*
 * Simulates an advert network with timed tasks. Loads, shows and closings queue tasks by due time,
 * and the event thread, or the frame loop where there are no threads, runs them and calls the
 * format's handler. `mutex_` guards the queue and the loading state, while `handlerMutex_` guards
 * the handlers and stays held during a call. Tasks run without `mutex_`, so a handler may ask for
 * the next load.
 */
#include "game/services/HouseAdNetwork.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Worker.h"
#include "engine/storage/SettingsStore.h"
#include "game/services/AdOverlay.h"
#include "game/services/HouseBanner.h"

namespace game {

namespace {
// The result indexes arrays of three, so each format's value must stay below 3.
size_t slotOf(AdFormat f) { return static_cast<size_t>(f); }
}  // namespace

std::optional<HouseAdConfig::Fill> HouseAdConfig::parseFill(std::string_view text) {
  if (text == "fill") return Fill::Full;
  if (text == "none") return Fill::None;
  if (text == "slow") return Fill::Slow;
  return std::nullopt;
}

HouseAdConfig HouseAdConfig::fromSettings() {
  HouseAdConfig c;
  // A command-line choice returns before the saved setting is read, so it wins even over an
  // invalid one.
  if (commandLineFill) {
    c.fill = *commandLineFill;
    return c;
  }
  const std::string saved = eng::SettingsStore::instance().getString("ADS_FILL");
  if (auto fill = parseFill(saved)) {
    c.fill = *fill;
  } else if (!saved.empty()) {
    eng::logLine("ADS_FILL \"" + saved + "\" is not fill, none or slow: adverts fill");
  }
  return c;
}

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config) : config_(config) {
  if (eng::Worker::threadsAvailable()) thread_ = std::thread([this] { runEvents(); });
}

HouseAdNetwork::~HouseAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the event thread cannot miss it between testing the flag and starting
    // to wait. Tasks still queued are dropped.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void HouseAdNetwork::initialize(const std::string& appId) {
  eng::logLine("house adverts for app \"" + appId + "\"");
}

void HouseAdNetwork::setHandler(AdFormat format, EventHandler handler) {
  std::lock_guard lock(handlerMutex_);
  handlers_[slotOf(format)] = std::move(handler);
}

void HouseAdNetwork::raise(AdFormat format, AdEvent event, const std::string& message) {
  // A handler must not call setHandler: this mutex is not recursive and is already held by the
  // same thread.
  std::lock_guard lock(handlerMutex_);
  if (const EventHandler& h = handlers_[slotOf(format)]) h(event, message);
}

void HouseAdNetwork::load(AdFormat format, const std::string&, const AdRequest&) {
  const size_t i = slotOf(format);
  if (format == AdFormat::Banner) return;  // a banner loads as it is shown
  {
    std::lock_guard lock(mutex_);
    // One load at a time for each format: a repeat while one is loading or ready does nothing and
    // raises no event.
    if (loading_[i] || loaded_[i]) return;
    loading_[i] = true;
  }
  // Full loads after 1 second and raises Loaded, None waits the same second and raises
  // FailedToLoad, and Slow raises Loaded after 8.
  schedule(config_.delay(), [this, format, i] {
    const bool filled = config_.fill != HouseAdConfig::Fill::None;
    {
      std::lock_guard lock(mutex_);
      loading_[i] = false;
      loaded_[i] = filled;
    }
    if (filled) {
      raise(format, AdEvent::Loaded);
    } else {
      raise(format, AdEvent::FailedToLoad, "No fill");
    }
  });
}

bool HouseAdNetwork::isLoaded(AdFormat format) const { return loaded_[slotOf(format)]; }

void HouseAdNetwork::show(AdFormat format) {
  eng::Engine* engine = eng::Engine::current();
  eng::Scene* scene = engine ? engine->scene() : nullptr;
  if (format == AdFormat::Banner) {
    if (!banner_ && scene) banner_ = HouseBanner::Open(*scene);
    return;
  }
  const size_t i = slotOf(format);
  // The exchange takes the advert in one step, so two calls cannot show it twice, and a new load
  // becomes possible.
  if (!loaded_[i].exchange(false)) return;
  schedule(0, [this, format] {
    raise(format, AdEvent::Opening);
    if (format == AdFormat::Rewarded) raise(format, AdEvent::Started);
  });
  if (!scene) {
    // Nowhere to show it: it closes unseen.
    advertClosed(format);
    return;
  }
  const double seconds = format == AdFormat::Rewarded ? config_.rewardedSeconds : config_.interstitialSeconds;
  // weak_from_this gives an empty pointer unless a shared_ptr owns the network.
  overlay_ = AdOverlay::Open(*scene, format, seconds, weak_from_this());
}

void HouseAdNetwork::destroy(AdFormat format) {
  if (format == AdFormat::Banner && banner_) HouseBanner::Close(*banner_);
  banner_ = nullptr;
}

void HouseAdNetwork::advertCompleted(AdFormat format) {
  if (format == AdFormat::Rewarded) schedule(0, [this] { raise(AdFormat::Rewarded, AdEvent::Rewarded); });
}

void HouseAdNetwork::advertClosed(AdFormat format) {
  // Cleared before the event is queued, so showingFullScreen is already false when a handler hears
  // Closed.
  overlay_ = nullptr;
  schedule(0, [this, format] { raise(format, AdEvent::Closed); });
}

// --- The event thread ----------------------------------------------------------------------

void HouseAdNetwork::schedule(double seconds, std::function<void()> task) {
  const Clock::time_point due =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  if (!thread_.joinable()) {
    scheduleOnFrameLoop(due, std::move(task));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace(due, std::move(task));
  }
  wake_.notify_all();
}

// Without threads the frame loop's queue stands in for the event thread: the task waits there,
// frame after frame, until it is due.
void HouseAdNetwork::scheduleOnFrameLoop(Clock::time_point due, std::function<void()> task) {
  // A weak pointer lets the network end while tasks wait. Locking it keeps the network alive
  // during the task, which holds a raw `this`.
  std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
  eng::Dispatcher::main().post([weak, due, task = std::move(task)]() mutable {
    auto self = weak.lock();
    if (!self) return;
    if (Clock::now() >= due) {
      task();
    } else {
      self->scheduleOnFrameLoop(due, std::move(task));
    }
  });
}

void HouseAdNetwork::runEvents() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    if (Clock::now() < first->first) {
      // A new task also wakes this wait, and the loop then looks at the earliest task again, so a
      // shorter delay is not held up by a longer one.
      wake_.wait_until(lock, first->first);
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    // The task has left the queue but is not finished; this count stops waitIdle from reporting
    // idle too early.
    ++running_;
    lock.unlock();
    task();
    lock.lock();
    --running_;
    wake_.notify_all();
  }
}

// Returns false when time runs out first. Called from a task on the event thread it can only time
// out, since that task itself counts as running.
bool HouseAdNetwork::waitIdle(double seconds) {
  const auto until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::unique_lock lock(mutex_);
  return wake_.wait_until(lock, until, [this] { return tasks_.empty() && running_ == 0; });
}

}  // namespace game
