#pragma once
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}

namespace game {

class StoreIAP;
class StoreSkinController;

// What the menu's two shops need of the menu: the world carousel they hide while open and show
// again when they close, the menu's balance labels (numbers only), and where the panels go. Left
// empty, each is looked up by its name ("Map", "txtGem", "txtCoin"); the panels then go to the top.
struct ShopDoors {
  eng::Ref<eng::Entity> Map;
  eng::Ref<eng::Entity> txtGem;
  eng::Ref<eng::Entity> txtCoin;
  eng::Ref<eng::Entity> parent;
};

// The skin shop ("SkinShopGUI") and the currency panel ("CurrencyGUI") of the menu. Each open call
// builds its panel the first time it is asked for in a scene, then shows it over the menu; the skin
// shop's way to the currency panel goes through openCurrencyPanel with the same doors.
StoreSkinController* openSkinShop(eng::Scene& scene, const ShopDoors& doors = {});
StoreIAP* openCurrencyPanel(eng::Scene& scene, const ShopDoors& doors = {});

// The panels alone, built hidden (what the open calls use).
StoreSkinController* buildSkinShop(eng::Scene& scene, const ShopDoors& doors);
StoreIAP* buildCurrencyPanel(eng::Scene& scene, const ShopDoors& doors);

}  // namespace game
