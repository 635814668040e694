#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/Image.h"

namespace artc {

// Single-character keys to colours. '.' is always transparent and cannot be redefined.
class Palette {
 public:
  void set(char key, Rgba c) { colours_[static_cast<unsigned char>(key)] = c; }
  bool has(char key) const { return key == '.' || colours_[static_cast<unsigned char>(key)].has_value(); }
  Rgba get(char key) const;

 private:
  std::array<std::optional<Rgba>, 256> colours_{};
};

// A frame as palette keys, row 0 at the top.
struct Grid {
  int w = 0;
  int h = 0;
  std::vector<char> cells;

  Grid() = default;
  Grid(int width, int height) : w(width), h(height), cells(static_cast<std::size_t>(width) * height, '.') {}
  char at(int x, int y) const { return cells[static_cast<std::size_t>(y) * w + x]; }
  char& at(int x, int y) { return cells[static_cast<std::size_t>(y) * w + x]; }
};

// One entry of a variant axis: the palette keys it swaps.
struct VariantOption {
  std::string name;
  std::vector<std::pair<char, Rgba>> swaps;
};

// A named list of palette swaps; a sprite whose name holds "{axis}" is produced once per option.
struct VariantAxis {
  std::string name;
  std::vector<VariantOption> options;
};

struct SpriteDef {
  std::string name;  // may hold {axis} placeholders
  int line = 0;
  bool isPart = false;  // parts are building blocks for `place`, never emitted
  float pivotX = 0.5f;  // normalised, (0,0) = bottom-left
  float pivotY = 0.5f;
  int scale = 1;     // output pixels per art pixel
  char outline = 0;  // palette key of an automatic 1-pixel outline, 0 for none
  std::vector<Grid> frames;
};

struct SourceFile {
  std::string path;
  Palette palette;
  std::vector<VariantAxis> axes;
  std::vector<SpriteDef> sprites;
};

// One finished picture ready for packing.
struct SpriteImage {
  std::string name;
  Image image;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
};

// Parses the text of a sprite source. `root` is the folder that `palette` includes are relative to.
// Throws ArtError("path:line: ...") on any error.
SourceFile parseSource(const std::string& text, const std::string& path, const std::filesystem::path& root);

// Reads a palette file (lines "color K RRGGBB[AA]") into `pal`.
void loadPaletteFile(const std::filesystem::path& file, Palette& pal, const std::filesystem::path& root);

// Expands variants and frames into named pictures: a sprite of one frame keeps its name,
// a sprite of n > 1 frames gives name_0 .. name_(n-1).
std::vector<SpriteImage> renderSource(const SourceFile& src);

// Turns a key grid into pixels with the given palette, scale and optional outline key.
Image renderGrid(const Grid& g, const Palette& pal, int scale, char outline);

}  // namespace artc
