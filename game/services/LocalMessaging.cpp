/*
 * Keeps two maps of listeners under one mutex and delivers to them through the main dispatcher.
 * Subscribing files the callback under a fresh id, and the returned subscription carries the
 * action that erases that id. Queued deliveries look the listeners up when they run, not when they
 * were queued.
 */
#include "game/services/LocalMessaging.h"

#include <random>

#include "engine/core/Dispatcher.h"

namespace game {

LocalMessaging& LocalMessaging::instance() {
  static LocalMessaging messaging;
  return messaging;
}

std::string LocalMessaging::token() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Made on first use and then kept, so every listener of the run gets the same 32 digits.
  if (token_.empty()) {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) token_ += hex[device() % 16];
  }
  return token_;
}

eng::Subscription LocalMessaging::onTokenReceived(TokenListener listener) {
  int id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = next_++;
    tokenListeners_[id] = std::move(listener);
  }
  eng::Dispatcher::main().post([this, id] {
    TokenListener call;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = tokenListeners_.find(id);
      if (it == tokenListeners_.end()) return;  // gone before the token came
      call = it->second;
    }
    // The lock has to be released by now: token() takes the same mutex, which is not recursive,
    // and the listener may subscribe or unsubscribe.
    call(token());
  });
  return eng::Subscription([this, id] {
    std::lock_guard<std::mutex> lock(mutex_);
    tokenListeners_.erase(id);
  });
}

eng::Subscription LocalMessaging::onMessageReceived(MessageListener listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int id = next_++;
  messageListeners_[id] = std::move(listener);
  return eng::Subscription([this, id] {
    std::lock_guard<std::mutex> held(mutex_);
    messageListeners_.erase(id);
  });
}

void LocalMessaging::post(const std::string& sender, const std::string& body) {
  eng::Dispatcher::main().post([this, sender, body] {
    std::map<int, MessageListener> listeners;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Iterating a copy lets listeners change the map while the message goes round; one added
      // meanwhile waits for the next message.
      listeners = messageListeners_;
    }
    for (auto& [id, call] : listeners) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!messageListeners_.count(id)) continue;  // unsubscribed by an earlier listener
      }
      call(sender, body);
    }
  });
}

size_t LocalMessaging::listenerCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tokenListeners_.size() + messageListeners_.size();
}

}  // namespace game
