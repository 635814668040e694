/*
 * Encodes a picture as QOI bytes and writes them to a file. Each pixel is tried as a repeat of the
 * previous one, then as a recently seen colour, then as a small change, and last as full channels.
 * The decoder rebuilds prev and the colour table from the bytes, so the starting values and the
 * slot formula are part of the format.
 */
#include "tools/art/QoiWriter.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace artc {

namespace {

constexpr unsigned char kOpRun = 0xc0;
constexpr unsigned char kOpDiff = 0x40;
constexpr unsigned char kOpLuma = 0x80;
constexpr unsigned char kOpRgb = 0xfe;
constexpr unsigned char kOpRgba = 0xff;
// A run is stored as length - 1 in six bits; lengths 63 and 64 would produce 0xfe and 0xff, the
// bytes of kOpRgb and kOpRgba.
constexpr int kMaxRun = 62;

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

int slot(const Rgba& c) { return (c.r * 3 + c.g * 5 + c.b * 7 + c.a * 11) % 64; }

// Channel difference with the format's wrap-around.
int delta(std::uint8_t now, std::uint8_t before) { return static_cast<std::int8_t>(now - before); }

// Picks the shortest form that holds the change. Only kOpRgba carries alpha, so an alpha change
// forces it.
void putChange(std::vector<unsigned char>& out, const Rgba& px, const Rgba& prev) {
  if (px.a != prev.a) {
    out.insert(out.end(), {kOpRgba, px.r, px.g, px.b, px.a});
    return;
  }
  const int dr = delta(px.r, prev.r), dg = delta(px.g, prev.g), db = delta(px.b, prev.b);
  // Red and blue are stored relative to green. Changes of 10, 12, 9 give drg = -2 and dbg = -3,
  // hence the bytes 0xac 0x65.
  const int drg = dr - dg, dbg = db - dg;
  if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
    out.push_back(static_cast<unsigned char>(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
  } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
    out.push_back(static_cast<unsigned char>(kOpLuma | (dg + 32)));
    out.push_back(static_cast<unsigned char>((drg + 8) << 4 | (dbg + 8)));
  } else {
    out.insert(out.end(), {kOpRgb, px.r, px.g, px.b});
  }
}

}  // namespace

std::vector<unsigned char> encodeQoi(const Image& img) {
  std::vector<unsigned char> out = {'q', 'o', 'i', 'f'};
  put32(out, static_cast<std::uint32_t>(img.w));
  put32(out, static_cast<std::uint32_t>(img.h));
  out.push_back(4);  // RGBA
  out.push_back(0);  // sRGB with linear alpha
  Rgba seen[64] = {};
  Rgba prev{0, 0, 0, 255};
  int run = 0;
  for (const Rgba& px : img.px) {
    if (px == prev) {
      if (++run == kMaxRun) {
        out.push_back(static_cast<unsigned char>(kOpRun | (run - 1)));
        run = 0;
      }
      continue;
    }
    // A pending run must be written before the pixel that ends it, or the decoder would repeat the
    // wrong colour.
    if (run > 0) {
      out.push_back(static_cast<unsigned char>(kOpRun | (run - 1)));
      run = 0;
    }
    const int s = slot(px);
    if (seen[s] == px) {
      out.push_back(static_cast<unsigned char>(s));
    } else {
      seen[s] = px;
      putChange(out, px, prev);
    }
    prev = px;
  }
  if (run > 0) out.push_back(static_cast<unsigned char>(kOpRun | (run - 1)));
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});  // end marker
  return out;
}

void saveQoi(const Image& img, const std::string& path) {
  const std::vector<unsigned char> bytes = encodeQoi(img);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since the stream stays failed through the write.
  if (!out) throw ArtError("cannot write " + path);
}

}  // namespace artc
