/*
 * Parses hexadecimal colour text through a four-byte buffer in alpha, red, green, blue order.
 */
#include "engine/tiled/TmxColor.h"

namespace eng {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<TmxColor> TmxColor::parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint8_t bytes[4] = {255, 0, 0, 0};
  const std::size_t count = text.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const int hi = hexDigit(text[2 * i]);
    const int lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Bytes are aligned to the buffer's end: six digits give count 3 and start at index 1, leaving
    // alpha at 255, while eight start at 0 and overwrite it.
    bytes[4 - count + i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return TmxColor{bytes[1], bytes[2], bytes[3], bytes[0]};
}

}  // namespace eng
