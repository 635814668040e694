#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/store/PurchaseStore.h"

namespace game {

// The store of development builds, where no platform store exists: every purchase goes through
// after a short wait, without money. The "IAP_FAIL" setting makes it decline instead ("1" or
// "fail": the payment fails; "cancel": the buyer cancels), so both ends of a purchase can be played.
// A shipping build for a phone puts the platform's store in its place (Purchases::UseStore).
class LocalPurchaseStore : public PurchaseStore {
 public:
  enum class Answer { Sell, Fail, Cancel };

  // How many frames an answer takes, as a real store's would take a moment.
  static constexpr int kAnswerFrames = 20;
  // Where the order numbers of this folder's purchases go on from, run after run.
  static inline const std::string kOrderCounterKey = "IAP_LAST_ORDER";
  static inline const std::string kSettingKey = "IAP_FAIL";

  // "", "0": sell; "1", "fail": fail; "cancel": cancel; anything else is no choice.
  static std::optional<Answer> parseAnswer(std::string_view text);
  // The saved choice (an unknown one sells, with a log line).
  static Answer answerFromSettings();

  void purchase(const std::string& product, Done done) override;

  // Tests: every answer is given twice, as a store that reports an order again would.
  bool answerTwice = false;

 private:
  static constexpr int kMaxSkippedOrders = 10000;
  static std::string nextOrderId();
};

}  // namespace game
