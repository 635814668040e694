#pragma once
#include <functional>
#include <string>

namespace game {

// What a store says about one purchase.
struct PurchaseResult {
  enum class Status { Purchased, Failed, Cancelled };
  Status status = Status::Failed;
  std::string product;
  std::string orderId;  // the store's own number for the order; the same order always has the same
  std::string message;  // the store's reason when it did not sell
};

// A store that sells the game's products for money. Its answer arrives later, on the main thread
// (a store that answers on a thread of its own hands it over through the frame loop's queue), and
// may arrive more than once for one order: Purchases grants each order once.
class PurchaseStore {
 public:
  using Done = std::function<void(const PurchaseResult&)>;
  virtual ~PurchaseStore() = default;
  virtual void purchase(const std::string& product, Done done) = 0;
};

}  // namespace game
