/*
 * Turns messaging callbacks into log lines and analytics events for as long as the component
 * lives. Awake subscribes to both kinds of callback and OnDestroy ends both subscriptions.
 */
#include "game/services/PushNotificationController.h"

#include "engine/core/Log.h"
#include "game/services/Analytics.h"
#include "game/services/LocalMessaging.h"

namespace game {

namespace {

// A sender's name comes from outside: one log line stays one line.
std::string printable(const std::string& text) {
  std::string out;
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would compare as negative and
  // be blanked. A newline, 0x0A, does become a space.
  for (char c : text.substr(0, Analytics::kMaxField)) out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  return out;
}

}  // namespace

void PushNotificationController::Awake() {
  LocalMessaging& messaging = LocalMessaging::instance();
  token_ = messaging.onTokenReceived([this](const std::string& token) { OnTokenReceived(token); });
  message_ = messaging.onMessageReceived(
      [this](const std::string& sender, const std::string&) { OnMessageReceived(sender); });
  Analytics::LogEvent(kInitEvent);
}

void PushNotificationController::OnDestroy() {
  // Both callbacks capture this component, so they must not outlast it. The member holds the
  // subscription, not the token.
  token_.reset();
  message_.reset();
}

void PushNotificationController::OnTokenReceived(const std::string& /*token*/) {
  eng::logLine("Received a registration token");
  Analytics::LogEvent(kTokenEvent);
}

void PushNotificationController::OnMessageReceived(const std::string& sender) {
  const std::string line = kMessagePrefix + printable(sender);
  eng::logLine(line);
  Analytics::LogEvent(kMessagePrefix + sender);
}

}  // namespace game
