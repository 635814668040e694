#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// A colour as Tiled writes it: "#RRGGBB", "#AARRGGBB", or the same without the '#'.
struct TmxColor {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  // Empty when the text is not one of the forms above; callers keep the colour unset then.
  static std::optional<TmxColor> parse(std::string_view text);

  bool operator==(const TmxColor&) const = default;
};

}  // namespace eng
