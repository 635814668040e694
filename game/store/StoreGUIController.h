#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;

// The level's item shop: four power-ups for coins that act on the player at once, and gems traded
// for coins. It opens over a paused level (GameMenusController::ShowStoreGUI) and reads every
// balance from the settings store at the moment of the tap.
class StoreGUIController : public eng::Behaviour {
 public:
  std::string toastPrefab;
  eng::Ref<eng::Entity> Coins;  // the panel's coin label
  // The item cards: a child "Title" and, as the third child, a holder whose first child is the price.
  eng::Ref<eng::Entity> Strawberry, Lollipop, Shield, ShowHiddenBlocks;

  static constexpr double kToastSeconds = 1.5;
  // The in-level trade confirms in words of its own.
  static inline const std::string kExchangeDoneText = "Buy complete !";

  void OnEnable() override;

  void BuyStrawberry();
  void BuyLollipop();
  void BuyShield();
  void BuyHiddenBlocks();
  void Buy600Coins() { exchange(0); }
  void Buy1500Coins() { exchange(1); }
  void Buy3500Coins() { exchange(2); }
  void updateCoinsTexts();

 private:
  bool startedUp_ = false;

  void startUp();
  // Applies `effect` and takes `price` coins; a short balance only gets the toast.
  template <class Effect>
  void buyItem(int price, Effect effect);
  void exchange(size_t offer);
  void revealHiddenBlocks();
  void updateGemsTexts();
  void toast(const std::string& text);
};

}  // namespace game
