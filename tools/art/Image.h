#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace artc {

// One RGBA colour, 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// A plain RGBA picture; row 0 is the top row.
struct Image {
  int w = 0;
  int h = 0;
  std::vector<Rgba> px;

  Image() = default;
  Image(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height) {}
  Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
  // Copies src into this picture with its top-left corner at (x, y), clipped to the bounds.
  void blit(const Image& src, int x, int y);
  // Alpha-blends src over this picture at (x, y).
  void blend(const Image& src, int x, int y);
};

// Every failure of the art compiler: a source error names file and line in its message.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses "RRGGBB" or "RRGGBBAA" (an optional leading '#' is allowed); false when malformed.
bool parseHexColour(const std::string& text, Rgba& out);

// Writes a PNG through SDL2_image; throws ArtError when the file cannot be written.
void savePng(const Image& img, const std::string& path);
// Reads a PNG through SDL2_image (used by tests and tile-set checks).
Image loadPng(const std::string& path);

}  // namespace artc
