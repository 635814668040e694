/*
 * Turns a level number into map paths and tile set folders, with mapOverride standing in for the
 * bundled map of that level.
 */
#include "game/scenes/LevelSource.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/ContentRoot.h"
#include "game/menu/StaticStrings.h"

namespace game {

LevelSource LevelSource::bundled() {
  LevelSource s;
  s.mapsFolder = eng::ContentRoot::maps();
  return s;
}

std::vector<std::string> LevelSource::maps(int level) const {
  std::vector<std::string> list;
  for (int n = 1; n <= StaticStrings::LevelsCount; ++n)
    list.push_back(mapsFolder + "/level" + std::to_string(n) + ".tmx");
  if (!mapOverride.empty() && level >= 1) {
    // If LevelsCount were 80, level 83 would grow the list to 83 entries, with 81 and 82 left as
    // empty strings.
    if (static_cast<int>(list.size()) < level) list.resize(static_cast<size_t>(level));
    list[static_cast<size_t>(level - 1)] = mapOverride;
  }
  return list;
}

std::string LevelSource::folderFor(int level) const {
  if (!mapOverride.empty() && level >= 1) {
    // Made absolute first, since a bare "my.tmx" has an empty parent path.
    const std::filesystem::path parent = std::filesystem::absolute(mapOverride).parent_path();
    return parent.string();
  }
  return mapsFolder;
}

std::string LevelSource::sharedFolderFor(int level) const {
  if (mapOverride.empty() || level < 1 || mapsFolder.empty()) return "";
  return mapsFolder + "/tilesets";
}

}  // namespace game
