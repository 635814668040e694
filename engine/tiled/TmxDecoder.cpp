/*
 * Decodes tile data from text or compressed bytes into plain bytes or cell numbers. The base64
 * function classifies characters through a table built at compile time, inflate unpacks a byte
 * buffer in a single zlib call and checks its exact size, and csv reads numbers directly. The
 * functions share no mutable state, and output may be partly filled when one fails.
 */
#include "engine/tiled/TmxDecoder.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace eng {

namespace {

// These markers lie above 63, the largest symbol value, so a single v < 64 test separates data
// from whitespace, padding and invalid characters.
constexpr std::uint8_t kSkip = 0xFE;
constexpr std::uint8_t kBad = 0xFF;
constexpr std::uint8_t kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> makeTable() {
  std::array<std::uint8_t, 256> t{};
  for (auto& v : t) v = kBad;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
  t[static_cast<unsigned char>(' ')] = kSkip;
  t[static_cast<unsigned char>('\n')] = kSkip;
  t[static_cast<unsigned char>('\r')] = kSkip;
  t[static_cast<unsigned char>('\t')] = kSkip;
  t[static_cast<unsigned char>('=')] = kPad;
  return t;
}

constexpr std::array<std::uint8_t, 256> kTable = makeTable();

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

bool TmxDecoder::base64(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t acc = 0;
  int bits = 0;
  int pads = 0;
  for (char ch : text) {
    const std::uint8_t v = kTable[static_cast<unsigned char>(ch)];
    if (v < 64) {
      if (pads > 0) {
        error = "base64 data continues after '=' padding";
        return false;
      }
      acc = (acc << 6) | v;
      bits += 6;
      // Pending bits after successive symbols of a group are 6, 4, 2 and 0, so a remainder of 6 at
      // the end means a lone symbol. Older bits shifted out of the top of acc have already been
      // emitted.
      if (bits >= 8) {
        bits -= 8;
        out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
      }
    } else if (v == kPad) {
      ++pads;
    } else if (v != kSkip) {
      error = "invalid character in base64 data";
      return false;
    }
  }
  // A group of 4 symbols carries 3 bytes; 1 symbol left over, or more than 2 pads, cannot be base64.
  if (bits >= 6 || pads > 2) {
    error = "truncated base64 data";
    return false;
  }
  return true;
}

bool TmxDecoder::inflate(const std::vector<std::uint8_t>& in, std::size_t expectedSize,
                         std::vector<std::uint8_t>& out, std::string& error) {
  // zlib counts buffer sizes in uInt. The output bound uses >= because one byte is added to
  // expectedSize below.
  if (in.size() > UINT_MAX || expectedSize >= UINT_MAX) {
    error = "compressed tile data too large";
    return false;
  }
  // One byte of headroom tells a stream that holds too much from one that fits exactly.
  out.assign(expectedSize + 1, 0);
  z_stream zs{};
  // 32 added to the window bits lets zlib recognise either a zlib or a gzip header.
  if (inflateInit2(&zs, MAX_WBITS + 32) != Z_OK) {
    error = "cannot start decompression";
    return false;
  }
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  // Z_FINISH suits a single call with all input and the whole output buffer present; the stream is
  // complete only if this returns Z_STREAM_END.
  const int rc = ::inflate(&zs, Z_FINISH);
  const std::size_t produced = out.size() - zs.avail_out;
  const std::string detail = zs.msg ? std::string(": ") + zs.msg : std::string();
  inflateEnd(&zs);
  out.resize(expectedSize);
  // Checked before rc, since a stream exactly one byte too long fills the headroom and can still
  // end normally.
  if (produced > expectedSize) {
    error = "compressed tile data holds more than the layer's " + std::to_string(expectedSize / 4) + " cells";
    return false;
  }
  if (rc == Z_STREAM_END && produced == expectedSize) return true;
  if (rc == Z_STREAM_END || rc == Z_BUF_ERROR) {
    error = "compressed tile data ends early: " + std::to_string(produced) + " of " +
            std::to_string(expectedSize) + " bytes";
  } else {
    error = "corrupt compressed tile data" + detail;
  }
  return false;
}

bool TmxDecoder::csv(std::string_view text, std::vector<std::uint32_t>& out, std::string& error) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (true) {
    while (p != end && isSpace(*p)) ++p;
    // Reached for empty text and after a trailing comma, both of which succeed. In "1,,2" the
    // second comma fails the digit test below.
    if (p == end) return true;
    if (*p < '0' || *p > '9') {
      error = std::string("unexpected character '") + *p + "' in csv tile data";
      return false;
    }
    std::uint64_t v = 0;
    while (p != end && *p >= '0' && *p <= '9') {
      v = v * 10 + static_cast<std::uint64_t>(*p - '0');
      // Testing after every digit keeps v within 32 bits before the next multiplication, so the
      // 64-bit arithmetic cannot wrap however long the number is.
      if (v > 0xFFFFFFFFull) {
        error = "tile id out of range in csv tile data";
        return false;
      }
      ++p;
    }
    out.push_back(static_cast<std::uint32_t>(v));
    while (p != end && isSpace(*p)) ++p;
    if (p == end) return true;
    if (*p != ',') {
      error = std::string("unexpected character '") + *p + "' in csv tile data";
      return false;
    }
    ++p;
  }
}

}  // namespace eng
