#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tiled/TmxMap.h"

namespace game {

// Turns the map of the current level into a playable level: draws its tile layers under this
// entity, creates every recognised object from its template slot, writes the level's limits and
// bonus-area positions into the hub, sums the reference score and creates the player.
class MapLoader : public eng::Behaviour {
 public:
  // One map file per level, entry i for level i + 1.
  std::vector<std::string> Maps;
  int CurrentMap = 0;
  std::optional<eng::TmxMap> TiledMap;
  // Folder that tileset images and external tilesets must stay inside.
  std::string MapsPath;
  // A second folder they may lie in (the shipped tile sets, for a designer's map), or "".
  std::string SharedTilesetsPath;
  int tileObjectEllipsePrecision = 16;
  bool simpleTileObjectCalculation = false;
  double clipperArcTolerance = 0.25;
  double clipperMiterLimit = 2.0;
  int clipperJoinType = 1;
  int clipperEndType = 0;
  float clipperDeltaOffset = 0;
  int sortingOrder = 0;
  // S: the level camera's vertical half-extent, read when the scene starts.
  float cameraSize = 7;

  // What the last build did, for the map linter and the state dump.
  std::string loadError;  // empty when the level was built
  std::map<std::string, int> created;

  void Start() override;
  void LoadMap();
  void OnMapLoaded(const eng::TmxMap& map);
  void CreatePlayer();
  void UnloadCurrentMap();

  // Checks what the builder cannot build around; answers the problem or "".
  static std::string validate(const eng::TmxMap& map);
  static int chosenSkin();
  // Strict decimal integer (optional sign, surrounding blanks allowed).
  static bool parseDecimal(const std::string& text, int& out);
  // Why a "platform_horizontal" object's distance cannot be travelled (the platform then stands
  // still), or "".
  static std::string platformDistanceProblem(const eng::TmxObject& o);

 private:
  eng::Entity* createPoint(const std::string& slot, float x, float y);
  eng::Entity* createBox(const std::string& slot, const eng::TmxObject& o);
  eng::Entity* countCreated(const std::string& slot, eng::Entity* e);
  eng::Vec2 worldPoint(const eng::TmxObject& o) const;
  void buildEnemies(const eng::TmxObjectGroup& layer, int level);
  void setPlatformDistance(eng::Entity& e, const eng::TmxObject& o);
  void buildBlocks(int level);
  void buildHiddenBonusLevel(const eng::TmxObjectGroup* layer, int mapWidthTiles);
  void drawTileLayers(const eng::TmxMap& map);
};

}  // namespace game
