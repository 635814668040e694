#pragma once
#include <string>
#include <vector>

namespace game {

// Where the level scene reads its maps: the bundled ones, or one map file a designer plays in place
// of the current level's (the level number still picks the world variants).
struct LevelSource {
  std::string mapsFolder;   // bundled maps: <mapsFolder>/level<N>.tmx; tilesets must stay inside it
  std::string mapOverride;  // --map FILE; its tilesets resolve inside the file's own folder

  static LevelSource bundled();
  // One entry per level (entry i for level i + 1), long enough to hold `level`.
  std::vector<std::string> maps(int level) const;
  std::string folderFor(int level) const;
  // A second folder the level's map may name files in: for a designer's map, the shipped tile
  // sets (so it need not carry copies of them); "" for a bundled map, whose folder holds them.
  std::string sharedFolderFor(int level) const;
};

}  // namespace game
