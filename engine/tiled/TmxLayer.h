#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tiled/TmxProperties.h"

namespace eng {

// One cell of a tile layer. Tiled stores flip and rotation flags in the top four bits of the
// global tile id; the plain id and the flags are kept apart so that lookups never see the flags.
struct TmxCell {
  static constexpr std::uint32_t FlipHorizontal = 0x80000000u;
  static constexpr std::uint32_t FlipVertical = 0x40000000u;
  static constexpr std::uint32_t FlipDiagonal = 0x20000000u;  // swap x and y (anti-diagonal)
  static constexpr std::uint32_t RotateHex120 = 0x10000000u;  // hexagonal maps only
  static constexpr std::uint32_t FlagMask = 0xF0000000u;

  std::uint32_t gid = 0;    // global tile id without flags; 0 is an empty cell
  std::uint32_t flags = 0;  // the flag bits above, in place (a subset of FlagMask)

  static constexpr TmxCell fromRaw(std::uint32_t raw) { return {raw & ~FlagMask, raw & FlagMask}; }
  constexpr std::uint32_t raw() const { return gid | flags; }

  constexpr bool empty() const { return gid == 0; }
  constexpr bool flippedHorizontally() const { return (flags & FlipHorizontal) != 0; }
  constexpr bool flippedVertically() const { return (flags & FlipVertical) != 0; }
  constexpr bool flippedDiagonally() const { return (flags & FlipDiagonal) != 0; }

  constexpr bool operator==(const TmxCell&) const = default;
};

// A tile layer: `width` x `height` cells, row by row from the top-left cell.
struct TmxLayer {
  int id = 0;
  std::string name;  // unique within the map (see TmxMap)
  int width = 0;
  int height = 0;
  float opacity = 1.0f;
  bool visible = true;
  TmxProperties properties;
  // width * height entries, index row * width + col; none at all for a layer written without data.
  std::vector<TmxCell> cells;

  // The cell at (col, row), or an empty cell outside the layer.
  TmxCell cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= width || row >= height || cells.empty()) return {};
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(col)];
  }
};

}  // namespace eng
