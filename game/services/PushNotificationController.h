#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/Subscription.h"

namespace game {

// Listens to the push-messaging layer while its entity lives and reports what arrives to
// analytics. The registration token itself is never logged nor sent anywhere.
class PushNotificationController : public eng::Behaviour {
 public:
  static inline const std::string kInitEvent = "Init message cloud";
  static inline const std::string kTokenEvent = "Received Registration Token";
  static inline const std::string kMessagePrefix = "Received a new message from: ";

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Subscription token_, message_;
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender);
};

}  // namespace game
