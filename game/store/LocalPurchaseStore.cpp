/*
 * Answers purchase requests without a payment. purchase draws an order number, reads the wanted
 * outcome from the settings and queues the finished result on the main dispatcher, so the caller
 * hears of it some frames later. The outcome is fixed at the request: changing the setting during
 * the wait affects only later purchases.
 */
#include "game/store/LocalPurchaseStore.h"

#include <memory>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/store/Purchases.h"

namespace game {

namespace {

// Hands `result` to `done` after `frames` more frames of the main loop.
void answerAfter(int frames, std::shared_ptr<PurchaseStore::Done> done, PurchaseResult result, int times) {
  // The task posts itself again with one frame less: from 20 it goes round twenty times and
  // answers on the next run. The shared pointer lets all rounds use the same callback.
  eng::Dispatcher::main().post([frames, done, result = std::move(result), times]() mutable {
    if (frames > 0) return answerAfter(frames - 1, done, std::move(result), times);
    for (int i = 0; i < times; ++i) (*done)(result);
  });
}

}  // namespace

std::optional<LocalPurchaseStore::Answer> LocalPurchaseStore::parseAnswer(std::string_view text) {
  if (text.empty() || text == "0") return Answer::Sell;
  if (text == "1" || text == "fail") return Answer::Fail;
  if (text == "cancel") return Answer::Cancel;
  return std::nullopt;
}

LocalPurchaseStore::Answer LocalPurchaseStore::answerFromSettings() {
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  std::string saved;
  // The setting may be saved as a number or as text; both become text here, so the number 1 and
  // "1" mean the same.
  if (prefs.kindOf(kSettingKey) == eng::SettingsStore::ValueKind::Int)
    saved = std::to_string(prefs.getInt(kSettingKey));
  else
    saved = prefs.getString(kSettingKey);
  if (auto answer = parseAnswer(saved)) return *answer;
  eng::logLine(kSettingKey + " \"" + saved + "\" is not 0, 1, fail or cancel: purchases go through");
  return Answer::Sell;
}

// A counter that was lost or damaged starts again from 1: numbers already credited are passed over,
// so that a new order is never taken for one paid before.
std::string LocalPurchaseStore::nextOrderId() {
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  std::string id;
  for (int tries = 0; tries < kMaxSkippedOrders; ++tries) {
    // The raised counter is saved before the check, so skipped numbers are used up too. With
    // local-1 to local-3 credited and the counter lost, the result is local-4.
    id = "local-" + std::to_string(prefs.addInt(kOrderCounterKey, 1));
    if (!prefs.hasKey(Purchases::orderKey(id))) break;
  }
  return id;
}

void LocalPurchaseStore::purchase(const std::string& product, Done done) {
  PurchaseResult r;
  r.product = product;
  r.orderId = nextOrderId();
  switch (answerFromSettings()) {
    case Answer::Sell:
      r.status = PurchaseResult::Status::Purchased;
      break;
    case Answer::Fail:
      r.status = PurchaseResult::Status::Failed;
      r.message = "the payment was declined";
      break;
    case Answer::Cancel:
      r.status = PurchaseResult::Status::Cancelled;
      r.message = "the buyer cancelled";
      break;
  }
  answerAfter(kAnswerFrames, std::make_shared<Done>(std::move(done)), std::move(r), answerTwice ? 2 : 1);
}

}  // namespace game
