/*
 * Sends gem purchases to the current store and credits its answers. BuyGems marks a purchase as
 * waiting and asks the store; the answer returns through answered, which ends the wait, lets
 * Credit write to the saved settings and then tells the listener. The store and the waiting
 * purchase are shared statics without a lock, so calls and answers belong on one thread.
 */
#include "game/store/Purchases.h"

#include <cctype>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/menu/StaticStrings.h"
#include "game/store/GemPacks.h"
#include "game/store/LocalPurchaseStore.h"

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<PurchaseStore>& current() {
  static std::shared_ptr<PurchaseStore> store;
  return store;
}

// The purchase waiting for its answer: its number among this run's purchases and when it began.
struct PendingOrder {
  unsigned attempt = 0;
  std::optional<Clock::time_point> since;
};
PendingOrder& waiting() {
  static PendingOrder w;
  return w;
}

// Order numbers become part of a saved key: only short plain ones are taken.
bool plainOrderId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  // Unsigned, because std::isalnum is undefined for negative character values.
  for (unsigned char c : id)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

std::string statusName(PurchaseResult::Status s) {
  switch (s) {
    case PurchaseResult::Status::Purchased:
      return "purchased";
    case PurchaseResult::Status::Failed:
      return "failed";
    case PurchaseResult::Status::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

}  // namespace

void Purchases::UseStore(std::shared_ptr<PurchaseStore> store) {
  current() = std::move(store);
  // The wait for the old store is dropped, so the new one can be asked at once.
  waiting() = {};
}

PurchaseStore& Purchases::store() {
  // Also the state after Shutdown: the next use creates a development store again.
  if (!current()) current() = std::make_shared<LocalPurchaseStore>();
  return *current();
}

void Purchases::Shutdown() { UseStore(nullptr); }

bool Purchases::Waiting() {
  PendingOrder& w = waiting();
  // No timer runs: an overdue wait ends only when someone asks. The steady clock keeps changes of
  // the device's time out of it.
  if (w.since && Clock::now() - *w.since > kAnswerTimeout) {
    eng::logLine("purchase: no answer from the store in time; another purchase may start");
    w.since.reset();
  }
  return w.since.has_value();
}

bool Purchases::BuyGems(const std::string& product, Listener listener) {
  if (!GemPack::find(product)) {
    eng::logLine("purchase: \"" + product + "\" is no gem pack; nothing is bought");
    return false;
  }
  if (Waiting()) return false;
  PendingOrder& w = waiting();
  const unsigned attempt = ++w.attempt;
  // Set before the store is asked: if it answered within the call, a wait begun afterwards would
  // block purchases until the timeout.
  w.since = Clock::now();
  store().purchase(product, [listener = std::move(listener), attempt](const PurchaseResult& r) {
    answered(r, listener, attempt);
  });
  return true;
}

void Purchases::answered(const PurchaseResult& result, const Listener& listener, unsigned attempt) {
  PendingOrder& w = waiting();
  // Only the newest attempt ends the wait. If attempt 1 times out and attempt 2 is running, a late
  // answer to 1 is still credited but leaves 2 waiting.
  if (w.attempt == attempt) w.since.reset();
  const bool granted = Credit(result);
  if (listener) listener(result, granted);
}

std::string Purchases::orderKey(const std::string& orderId) { return "IAP_ORDER_" + orderId; }

bool Purchases::Credit(const PurchaseResult& r) {
  const std::string about = "purchase " + r.orderId + " of " + r.product + ": " + statusName(r.status);
  if (r.status != PurchaseResult::Status::Purchased) {
    eng::logLine(about + (r.message.empty() ? "" : " (" + r.message + ")"));
    return false;
  }
  // The pack is looked up from the answer's product, so the gems follow what the store says it
  // sold.
  const GemPack* pack = GemPack::find(r.product);
  if (!pack || !plainOrderId(r.orderId)) {
    eng::logLine(about + ", but it is no gem pack or no plain order number: nothing is credited");
    return false;
  }
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  const std::string key = orderKey(r.orderId);
  // Zero counts as no mark, which works because every pack holds more than 0 gems.
  if (prefs.getInt(key) != 0) {
    eng::logLine(about + " again: credited already");
    return false;
  }
  // The order's mark before the gems: an order reported again after a stop in between is never
  // credited twice.
  prefs.setInt(key, pack->gems);
  const int balance = prefs.addInt(StaticStrings::PrefsGems, pack->gems);
  eng::logLine(about + ", " + std::to_string(pack->gems) + " gems credited; gems " + std::to_string(balance));
  return true;
}

}  // namespace game
