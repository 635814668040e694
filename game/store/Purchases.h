#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/store/PurchaseStore.h"

namespace game {

// The one way to buy gem packs for money. It lives for the run, so an answer that arrives after the
// panel closed (or after the scene changed) is still credited; every order is credited once, however
// often the store reports it: the order numbers credited are saved ("IAP_ORDER_<order>").
class Purchases {
 public:
  // Told how a purchase ended: `granted` is true only for the one answer that credited the gems.
  using Listener = std::function<void(const PurchaseResult& result, bool granted)>;

  // The store purchases go to; the development store until another is set. Replacing it keeps
  // what was credited.
  static void UseStore(std::shared_ptr<PurchaseStore> store);
  static PurchaseStore& store();

  // Asks the store for a gem pack. False, with nothing asked, for a product that is no gem pack or
  // while another purchase waits for its answer (a second tap never starts a second payment).
  static bool BuyGems(const std::string& product, Listener listener);
  static bool Waiting();

  // Credits one answer from the store: true when it added gems now, false for a failure, a product
  // that is no gem pack, an order number that is not one or an order already credited.
  static bool Credit(const PurchaseResult& result);
  static std::string orderKey(const std::string& orderId);

  // How long a purchase may wait for its answer before another may start (a store that never
  // answers must not lock the panel); a late answer is still credited.
  static constexpr std::chrono::seconds kAnswerTimeout{60};

  // Drops the store and the waiting purchase (the end of the run, and tests).
  static void Shutdown();

 private:
  static void answered(const PurchaseResult& result, const Listener& listener, unsigned attempt);
};

}  // namespace game
