#pragma once
#include <array>
#include <string>

#include "game/menu/StaticStrings.h"

namespace game {

// The seven skins of the skin shop. Skin n sits on card n - 1; skin 1 is free.
struct SkinEntry {
  int skin;
  int price;                // in gems
  const std::string* name;  // null: the card's own title
  // What a short balance shows: skins 2 to 4 send the player on to the currency panel.
  bool failOpensCurrencyPanel;
  // Cards of skins 1 to 5 show the choice by their sprite, the last two by a tint.
  bool tintCard;
};

struct SkinTable {
  static constexpr int kSkins = 7;
  // The tint of a card of skins 6 and 7 that is not chosen: black at 91/255.
  static constexpr float kUnselectedAlpha = 91.0f / 255.0f;

  static const std::array<SkinEntry, kSkins>& all() {
    static const std::array<SkinEntry, kSkins> skins{{
        {1, 0, &StaticStrings::StoreSkinText1, false, false},
        {2, StaticStrings::StoreSkinGems1, &StaticStrings::StoreSkinText2, true, false},
        {3, StaticStrings::StoreSkinGems2, &StaticStrings::StoreSkinText3, true, false},
        {4, StaticStrings::StoreSkinGems3, &StaticStrings::StoreSkinText4, true, false},
        {5, StaticStrings::StoreSkinGems4, &StaticStrings::StoreSkinText5, false, false},
        {6, StaticStrings::StoreSkinGems6, nullptr, false, true},
        {7, StaticStrings::StoreSkinGems7, nullptr, false, true},
    }};
    return skins;
  }
  static const SkinEntry* find(int skin) {
    return skin >= 1 && skin <= kSkins ? &all()[static_cast<size_t>(skin - 1)] : nullptr;
  }
  static std::string ownedKey(int skin) { return "player" + std::to_string(skin); }
  static std::string selectableKey(int skin) { return "useplayer" + std::to_string(skin); }
  static constexpr const char* kSelectedKey = "player";
};

}  // namespace game
