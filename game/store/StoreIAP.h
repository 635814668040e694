#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

struct PurchaseResult;

// The menu's currency panel: gems traded for coins, and gem packs bought through Purchases. The
// panel holds no balance of its own; it shows the saved ones.
class StoreIAP : public eng::Behaviour {
 public:
  std::string toastPrefab;
  // The main menu's balance labels (numbers only) and world carousel; any may be missing.
  eng::Ref<eng::Entity> txtCoin, txtGem;
  eng::Ref<eng::Entity> Map;
  eng::Ref<eng::Entity> Balance;                   // the panel's own line of both balances
  std::vector<eng::Ref<eng::Entity>> packButtons;  // one per gem pack, closed while a purchase waits

  static constexpr double kToastSeconds = 1.5;
  static inline const std::string kPurchaseFailedText = "Purchase failed!";
  static inline const std::string kPurchaseCancelledText = "Purchase cancelled";

  void OnEnable() override;

  void Buy600Coins() { exchange(0); }
  void Buy1500Coins() { exchange(1); }
  void Buy3500Coins() { exchange(2); }
  // Gem pack `pack` of kGemPacks, for money.
  void BuyGemPack(size_t pack);
  void Close();

 private:
  void exchange(size_t offer);
  void answered(const PurchaseResult& result, bool granted);
  void showBalances();
  void openPackButtons(bool open);
  void toast(const std::string& text);
};

}  // namespace game
