#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The skin shop of the main menu: seven cards, one per skin, bought with gems and chosen to play
// with. Ownership and the choice live in the saved keys "player1".."player7", "useplayer1".."7"
// and "player"; the cards' looks are rebuilt from them whenever they change.
class StoreSkinController : public eng::Behaviour {
 public:
  std::string toastPrefab;
  eng::Ref<eng::Entity> Gems;                  // the shop's own gem label
  std::vector<eng::Ref<eng::Entity>> arrSkin;  // card i shows skin i + 1
  std::string imgSelected, imgUnselected;      // the looks of the cards of skins 1 to 5

  // The main menu around the shop: its gem label (the number only), its world carousel and its
  // door to the currency panel. Any of them may be missing.
  eng::Ref<eng::Entity> txtGem;
  eng::Ref<eng::Entity> Map;
  std::function<void()> OnpenIAP;

  // Where on a card its parts are: the buy button is the fifth child, the owned label the sixth.
  static constexpr size_t kBuyButtonChild = 4;
  static constexpr size_t kOwnedLabelChild = 5;
  // How long the short-balance toast stays, and when skins 2 to 4 move on to the currency panel.
  static constexpr double kShortToastSeconds = 1.2;
  static constexpr double kToastSeconds = 1.5;

  void OnEnable() override;
  void OnDisable() override;

  void BuySkin0();
  void BuySkin1();
  void BuySkin2();
  void BuySkin3();
  void BuySkin4();
  void BuySkin6();
  void BuySkin7();
  void UsePlayer1() { UsePlayer(1); }
  void UsePlayer2() { UsePlayer(2); }
  void UsePlayer3() { UsePlayer(3); }
  void UsePlayer4() { UsePlayer(4); }
  void UsePlayer5() { UsePlayer(5); }
  void UsePlayer6() { UsePlayer(6); }
  void UsePlayer7() { UsePlayer(7); }
  void CloseShop();
  void OpenShop();
  void updateGemsTexts();

  // Skin n (2 to 7) for its price; skin 1 is free (BuySkin0).
  void BuySkin(int n);
  // Chooses skin n to play with, when it is owned.
  void UsePlayer(int n);
  static bool owned(int n);

 private:
  bool startedUp_ = false;

  void startUp();
  void keepValidChoice();
  void showCards();
  void showCard(int n, int chosen);
  void showBalance();
  void toast(const std::string& text, double seconds);
  void openCurrencyAfterShortBalance();
  eng::Entity* card(int n) const;
};

}  // namespace game
