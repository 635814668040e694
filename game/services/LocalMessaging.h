#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/platform/Subscription.h"

namespace game {

// The game's own push-messaging layer: there is no outside push service here. It hands out one
// registration token per run and delivers messages that any thread posts (a local reminder, a
// test) to the listeners on the main thread, through the frame's dispatcher queue. The token is a
// secret of the device: nothing here logs it, and listeners are asked not to either.
class LocalMessaging {
 public:
  using TokenListener = std::function<void(const std::string& token)>;
  using MessageListener = std::function<void(const std::string& sender, const std::string& body)>;

  static LocalMessaging& instance();

  // The token reaches a listener on the frame after it subscribes (as a service's would, later).
  eng::Subscription onTokenReceived(TokenListener listener);
  eng::Subscription onMessageReceived(MessageListener listener);
  // From any thread; delivered on the main thread at the start of a coming frame.
  void post(const std::string& sender, const std::string& body);

  size_t listenerCount() const;

 private:
  LocalMessaging() = default;
  std::string token();

  mutable std::mutex mutex_;
  std::string token_;
  int next_ = 1;
  std::map<int, TokenListener> tokenListeners_;
  std::map<int, MessageListener> messageListeners_;
};

}  // namespace game
