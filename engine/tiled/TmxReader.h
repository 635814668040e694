#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tiled/TmxMap.h"

namespace eng {

// Either the loaded map or the reason it could not be read.
struct TmxLoadResult {
  std::optional<TmxMap> map;
  std::string error;  // empty on success

  bool ok() const { return map.has_value(); }
};

// Reads Tiled TMX maps (XML form, orthogonal subset): tile layers in csv, base64, base64+zlib,
// base64+gzip or <tile> elements; embedded and external (.tsx) tilesets with tile animations;
// object layers with objects converted to tile units; image layers; properties as text.
//
// Every file the map names (external tilesets, images) must resolve inside the root folder (or
// the shared folder, when one is given);
// a reference that leaves it, or an absolute one, fails the load. Nothing is thrown: every
// failure comes back as TmxLoadResult::error. The texts of malformed tile data and properties are
// fixed: "Unknown encoding: <e>", "Unknown compression: <c>", "Not enough tile nodes to fill data",
// "Multiple properties of name <n> exist with different values: <a> and <b>".
class TmxReader {
 public:
  // Loads a map file. References resolve against the map's folder and must stay inside `rootDir`
  // or, when given, `sharedDir` (a folder of tile sets any map may name, such as the shipped ones);
  // an empty `rootDir` means the map's own folder.
  static TmxLoadResult load(const std::filesystem::path& mapFile, const std::filesystem::path& rootDir = {},
                            const std::filesystem::path& sharedDir = {});

  // Loads a map from its text. References resolve against `rootDir` and must stay inside it.
  static TmxLoadResult loadFromText(std::string_view text, const std::filesystem::path& rootDir);
};

}  // namespace eng
