#pragma once
#include <array>
#include <cstdint>
#include <limits>

#include "engine/core/Saturating.h"
#include "engine/storage/SettingsStore.h"
#include "game/menu/StaticStrings.h"

namespace game {

// Gems for coins, at the same rates in the level's item shop and in the menu's currency panel.
struct CoinExchange {
  int gems;
  int coins;

  enum class Outcome { Done, ShortOfGems, CoinsFull };

  // Pays the gems and credits the coins, reading both balances now. A balance that cannot take the
  // coins (at the top of its range) keeps the gems too, rather than swallowing part of the trade.
  Outcome trade() const {
    eng::SettingsStore& prefs = eng::SettingsStore::instance();
    if (prefs.getInt(StaticStrings::PrefsGems) < gems) return Outcome::ShortOfGems;
    const int32_t held = prefs.getInt(StaticStrings::PrefsCoins);
    if (eng::addSaturating(held, coins) != static_cast<int64_t>(held) + coins) return Outcome::CoinsFull;
    prefs.addInt(StaticStrings::PrefsCoins, coins);
    prefs.addInt(StaticStrings::PrefsGems, -gems);
    return Outcome::Done;
  }
};

// The three trades, smallest first.
inline constexpr std::array<CoinExchange, 3> kCoinOffers{{{200, 600}, {500, 1500}, {1000, 3500}}};

}  // namespace game
