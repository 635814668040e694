#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The byte-level decoding of TMX tile data. Each function returns false and writes a reason to
// `error` on bad input; none throws except on allocation failure.
class TmxDecoder {
 public:
  // Standard base64 with optional '=' padding; whitespace anywhere is skipped.
  static bool base64(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);

  // Inflates a zlib or gzip stream (told apart by its header) that must hold exactly
  // `expectedSize` bytes.
  static bool inflate(const std::vector<std::uint8_t>& in, std::size_t expectedSize,
                      std::vector<std::uint8_t>& out, std::string& error);

  // Comma-separated unsigned 32-bit numbers, whitespace allowed around them and one trailing comma
  // allowed; appends to `out`.
  static bool csv(std::string_view text, std::vector<std::uint32_t>& out, std::string& error);
};

}  // namespace eng
