#pragma once
#include <array>
#include <string_view>

namespace game {

// The gem packs the currency panel sells for money. The price text is the store's to say; these are
// the prices our own development store shows.
struct GemPack {
  std::string_view product;
  int gems;
  std::string_view price;

  static const GemPack* find(std::string_view product);
};

inline constexpr std::array<GemPack, 3> kGemPacks{{
    {"gems_500", 500, "$0.99"},
    {"gems_1500", 1500, "$2.49"},
    {"gems_5000", 5000, "$6.99"},
}};

inline const GemPack* GemPack::find(std::string_view product) {
  for (const GemPack& p : kGemPacks)
    if (p.product == product) return &p;
  return nullptr;
}

}  // namespace game
