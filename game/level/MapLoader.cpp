/*
 * Reads the current level's map and turns its object layers into entities. Start() fixes the map
 * index and the camera size, LoadMap() clears the old map, reads and validates the new one and
 * draws its tile layers, and OnMapLoaded() then walks the object layers. LevelSlots decides which
 * template an object becomes, and the create helpers place it and count it by slot. The scroll
 * limit, bonus positions, player and reference score go into the shared GameManager. When loading
 * fails, loadError says why and no map is kept.
 */
#include "game/level/MapLoader.h"

#include <cctype>
#include <charconv>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tiled/TmxGeometry.h"
#include "engine/tiled/TmxReader.h"
#include "game/entities/Block_Bonus.h"
#include "game/entities/Block_Bonus_Hidden.h"
#include "game/entities/DestroyBlock.h"
#include "game/entities/MovingPlatformHorizontal.h"
#include "game/entities/PhysicsColliderObject.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/BonusAreaCheck.h"
#include "game/level/GameManager.h"
#include "game/level/GoalMeasures.h"
#include "game/level/LevelPlacement.h"
#include "game/level/LevelSlots.h"
#include "game/templates/EnemyTemplateData.h"

namespace game {

using eng::TmxObject;
using eng::TmxObjectGroup;

// Surrounding white space and one leading plus are dropped first, as from_chars accepts neither. "
// +12 " gives 12, while an empty text fails.
bool MapLoader::parseDecimal(const std::string& text, int& out) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b < e && text[b] == '+') ++b;
  if (b == e) return false;
  auto r = std::from_chars(text.data() + b, text.data() + e, out);
  // Both tests are needed: the first catches text without a number and values too large for int,
  // the second catches trailing characters. "12a" returns false although out already holds 12, so
  // out counts only after true.
  return r.ec == std::errc() && r.ptr == text.data() + e;
}

// Returns the first problem as text, or an empty string when the map can be built. LoadMap() calls
// it before anything is drawn or created, so a rejected map leaves no half-built level.
std::string MapLoader::validate(const eng::TmxMap& map) {
  int n = 0;
  if (const TmxObjectGroup* bricks = map.objectGroup("destroyable_blocks"))
    for (const TmxObject& o : bricks->objects)
      if (!parseDecimal(o.property("1"), n))
        return "brick object " + std::to_string(o.id) + ": property \"1\" is not a decimal integer: \"" +
               o.property("1") + "\"";
  const TmxObjectGroup* player = map.objectGroup("player");
  if (!player || player->objects.empty())
    return "the map has no player start (layer \"player\" missing or empty)";
  return "";
}

void MapLoader::Start() {
  GameManager& g = GameManager::Instance();
  // Levels count from 1 and Maps from 0, so level 1 loads Maps[0].
  CurrentMap = g.CurrentLevel - 1;
  // The size must be known before LoadMap(), because object positions and tile drawings are both
  // computed from it. Without a main camera the member keeps the value it has.
  if (const eng::Camera2D* camera = eng::Camera2D::main()) cameraSize = camera->orthographicSize;
  LoadMap();
}

void MapLoader::UnloadCurrentMap() {
  // The tile drawings are children of this entity, so this takes away the old map's picture.
  for (eng::Entity* child : entity().children()) scene().destroy(child);
  TiledMap.reset();
}

void MapLoader::LoadMap() {
  UnloadCurrentMap();
  created.clear();
  loadError.clear();
  // Guards the subscript below: level 0 gives index -1, and a level past the end of the list is
  // refused in the same way.
  if (CurrentMap < 0 || CurrentMap >= static_cast<int>(Maps.size())) {
    loadError = "no map for level " + std::to_string(CurrentMap + 1);
    eng::logLine("MapLoader: " + loadError + "; the level stays empty");
    return;
  }
  const std::string& path = Maps[static_cast<size_t>(CurrentMap)];
  // A level with half its enemies missing would play wrong without saying so.
  if (const std::string& broken = EnemyTemplateData::shippedError(); !broken.empty()) {
    loadError = "the enemy templates are broken: " + broken;
    eng::logLine("MapLoader: " + loadError + "; the level stays empty");
    return;
  }
  eng::TmxLoadResult result = eng::TmxReader::load(path, MapsPath, SharedTilesetsPath);
  if (!result.ok()) {
    loadError = result.error;
    eng::logLine("MapLoader: " + path + ": " + loadError + "; the level stays empty");
    return;
  }
  const std::string problem = validate(*result.map);
  if (!problem.empty()) {
    loadError = problem;
    eng::logLine("MapLoader: " + path + ": " + problem + "; the level stays empty");
    return;
  }
  // The map is kept only after validation, and before the build, since CreatePlayer(),
  // buildBlocks() and buildHiddenBonusLevel() read it from TiledMap.
  TiledMap = std::move(result.map);
  drawTileLayers(*TiledMap);
  OnMapLoaded(*TiledMap);
}

// The same cameraSize goes into drawTileLayers(), which keeps entities lined up with the drawn
// tiles. Changing it between the two calls would shift one against the other.
eng::Vec2 MapLoader::worldPoint(const TmxObject& o) const {
  const eng::TmxPoint p = eng::TmxGeometry::objectPosition(o.rect, cameraSize);
  return {p.x, p.y};
}

// Passes the entity through so that creating and counting fit in one expression. A null is not
// counted, so the totals show what really came into being.
eng::Entity* MapLoader::countCreated(const std::string& slot, eng::Entity* e) {
  if (e) ++created[slot];
  return e;
}

eng::Entity* MapLoader::createPoint(const std::string& slot, float x, float y) {
  // An empty slot is how LevelSlots says that this level has no such object, so callers must
  // expect null.
  if (slot.empty()) return nullptr;
  return countCreated(slot, scene().instantiate(slot, {x, y, 0}));
}

// An object 4 wide and 2 high gets a box of that size with offset (2, -1), which moves the box's
// centre right and down from the corner.
eng::Entity* MapLoader::createBox(const std::string& slot, const TmxObject& o) {
  const eng::Vec2 p = worldPoint(o);
  eng::Entity* e = createPoint(slot, p.x, p.y);
  // The box covers the object's rectangle, its top-left corner at the entity's position.
  if (e)
    LevelPlacement::setBox(*e, {o.rect.width, o.rect.height}, {o.rect.width * 0.5f, -o.rect.height * 0.5f});
  return e;
}

void MapLoader::OnMapLoaded(const eng::TmxMap& map) {
  GameManager& g = GameManager::Instance();
  const int level = g.CurrentLevel;
  // GameManager outlives the level, so without this the score of an earlier build would be added
  // to this one.
  g.maxScore = 0;
  // The build and the player's spawn read the kept map, so a map handed in directly is kept first.
  if (!TiledMap || &*TiledMap != &map) TiledMap = map;
  eng::logLine(map.description());

  if (const TmxObjectGroup* layer = map.objectGroup("physics"))
    for (const TmxObject& o : layer->objects)
      if (eng::Entity* e = createBox("physicsPrefab", o))
        if (auto* pco = e->getComponent<PhysicsColliderObject>()) pco->setEnemyObstaclesPositions();

  if (const TmxObjectGroup* layer = map.objectGroup("enemies_obstacles"))
    for (const TmxObject& o : layer->objects) createBox("enemyObstaclePrefab", o);

  // The player comes before the enemies because buildEnemies() copies its z.
  if (map.objectGroup("player")) CreatePlayer();

  if (const TmxObjectGroup* layer = map.objectGroup("enemies")) buildEnemies(*layer, level);

  buildBlocks(level);

  if (const TmxObjectGroup* layer = map.objectGroup("coins"))
    for (const TmxObject& o : layer->objects) {
      // The score counts map objects, not created entities, so it does not depend on whether the
      // template could be instantiated.
      g.maxScore += 50;
      const eng::Vec2 p = worldPoint(o);
      createPoint("coinPrefab", p.x, p.y);
    }
  if (const TmxObjectGroup* layer = map.objectGroup("trampoline"))
    for (const TmxObject& o : layer->objects) {
      const eng::Vec2 p = worldPoint(o);
      createPoint("trampolinePrefab", p.x, p.y);
    }
  if (const TmxObjectGroup* layer = map.objectGroup("trap"))
    for (const TmxObject& o : layer->objects) createBox("trapPrefab", o);
  if (const TmxObjectGroup* layer = map.objectGroup("checkpoint"))
    for (const TmxObject& o : layer->objects) {
      const eng::Vec2 p = worldPoint(o);
      createPoint("checkpointPrefab", p.x, p.y);
    }

  // Called even when the layer is absent, since that case still has to set the right scroll limit.
  buildHiddenBonusLevel(map.objectGroup("hidden_bonus_level"), map.width);

  if (const TmxObjectGroup* layer = map.objectGroup("finish"))
    for (const TmxObject& o : layer->objects) {
      g.maxScore += 2500;
      // Only x is taken from the map. The height is fixed, so moving the object up or down in the
      // map has no effect.
      createPoint("levelFinishPrefab", o.rect.x, GoalMeasures::kFlagY);
    }

  for (const LevelSlots::PlatformLayer& pl : LevelSlots::platformLayers()) {
    const TmxObjectGroup* layer = map.objectGroup(pl.layer);
    if (!layer) continue;
    for (const TmxObject& o : layer->objects) {
      const eng::Vec2 p = worldPoint(o);
      eng::Entity* e = createPoint(pl.slot, p.x, p.y);
      // Of the platform layers, just this one has its travel distance set from the map object.
      if (e && std::string(pl.layer) == "platform_horizontal") setPlatformDistance(*e, o);
    }
  }
  g.mapWidth = static_cast<float>(map.width);
}

// Returns a ready sentence for the log, or an empty string when the distance can be used. "3"
// passes, while a missing value, "abc", "0" and "-2" each give a problem.
std::string MapLoader::platformDistanceProblem(const TmxObject& o) {
  const std::string& text = o.property("1");
  int distance = 0;
  if (!parseDecimal(text, distance))
    return "horizontal platform object " + std::to_string(o.id) + ": its distance (property \"1\") " +
           (text.empty() ? std::string("is missing") : "\"" + text + "\" is not a whole number") +
           "; it stands still";
  if (distance <= 0)
    return "horizontal platform object " + std::to_string(o.id) + ": its distance " +
           std::to_string(distance) + " is not above 0; it stands still";
  return "";
}

// A distance that cannot be travelled leaves the platform standing where it is: the level plays on.
void MapLoader::setPlatformDistance(eng::Entity& e, const TmxObject& o) {
  auto* h = e.getComponent<MovingPlatformHorizontal>();
  if (!h) return;
  const std::string problem = platformDistanceProblem(o);
  int distance = 0;
  // The check hands back only text, so the number is parsed once more to obtain it.
  if (problem.empty() && parseDecimal(o.property("1"), distance)) {
    h->distance = distance;
    return;
  }
  h->distance = 0;
  eng::logLine("MapLoader: " + problem);
}

void MapLoader::buildEnemies(const TmxObjectGroup& layer, int level) {
  GameManager& g = GameManager::Instance();
  eng::Entity* player = g.player.get();
  const float playerZ = player ? player->position().z : 0.0f;
  for (const TmxObject& o : layer.objects) {
    const LevelSlots::EnemySlot s = LevelSlots::enemy(o.property("1"), o.property("2"), level);
    if (!s.known) continue;
    // Points are added before the slot is tested, so a known enemy without a variant for this
    // world still counts towards the reference score.
    g.maxScore += s.points;
    if (s.slot.empty()) continue;
    // The entity starts at the origin because its height correction is known only once the
    // instance exists. With adjustYPos 0.5 and a map height of 3 it ends up at y = 3.5.
    eng::Entity* e = countCreated(s.slot, scene().instantiate(s.slot, {0, 0, 0}));
    if (!e) continue;
    auto* base = e->getComponent<EnemyControllerBase>();
    const eng::Vec2 p = worldPoint(o);
    e->setPosition({p.x, p.y + (base ? base->adjustYPos : 0.0f), playerZ});
  }
}

void MapLoader::buildBlocks(int level) {
  GameManager& g = GameManager::Instance();
  const eng::TmxMap& map = *TiledMap;
  using LevelSlots::BlockKind;
  if (const TmxObjectGroup* layer = map.objectGroup("bonus_blocks"))
    for (const TmxObject& o : layer->objects) {
      const eng::Vec2 p = worldPoint(o);
      eng::Entity* e = createPoint(LevelSlots::bonusBlockSlot(level), p.x, p.y);
      const LevelSlots::BlockValue v = LevelSlots::blockValue(BlockKind::Bonus, o.property("1"));
      // With an unknown value the block stays in the level with its template's type and adds no
      // points. The hidden blocks below follow the same rule.
      if (!v.known) continue;
      if (auto* b = e ? e->getComponent<Block_Bonus>() : nullptr) b->type = v.type;
      g.maxScore += v.points;
    }
  if (const TmxObjectGroup* layer = map.objectGroup("hidden_blocks"))
    for (const TmxObject& o : layer->objects) {
      const eng::Vec2 p = worldPoint(o);
      eng::Entity* e = createPoint("hiddenBlockPrefab", p.x, p.y);
      const LevelSlots::BlockValue v = LevelSlots::blockValue(BlockKind::Hidden, o.property("1"));
      if (!v.known) continue;
      if (auto* b = e ? e->getComponent<Block_Bonus_Hidden>() : nullptr) b->type = v.type;
      g.maxScore += v.points;
    }
  if (const TmxObjectGroup* layer = map.objectGroup("destroyable_blocks"))
    for (const TmxObject& o : layer->objects) {
      const eng::Vec2 p = worldPoint(o);
      eng::Entity* e = createPoint(LevelSlots::destroyBlockSlot(level), p.x, p.y);
      auto* brick = e ? e->getComponent<DestroyBlock>() : nullptr;
      int spriteType = 0;
      parseDecimal(o.property("1"), spriteType);  // checked by validate()
      if (brick) brick->spriteType = spriteType;
      const std::string& bonus = o.property("2");
      if (bonus.empty()) continue;
      // Set before the lookup, so a non-empty value marks the brick as holding a bonus, while its
      // type and points follow only from a known one.
      if (brick) brick->hasBonus = true;
      const LevelSlots::BlockValue v = LevelSlots::blockValue(BlockKind::Brick, bonus);
      if (!v.known) continue;
      if (brick) brick->type = v.type;
      g.maxScore += v.points;
    }
  if (const TmxObjectGroup* layer = map.objectGroup("stand_destroy_blocks"))
    for (const TmxObject& o : layer->objects) {
      const eng::Vec2 p = worldPoint(o);
      // Outside levels 1 to 80 the slot is empty and createPoint() makes nothing.
      createPoint(LevelSlots::standBlockSlot(level), p.x, p.y);
    }
}

void MapLoader::buildHiddenBonusLevel(const TmxObjectGroup* layer, int mapWidthTiles) {
  GameManager& g = GameManager::Instance();
  // The flag lives in GameManager and would otherwise still describe the previous level's bonus
  // area.
  g.bonusAreaPlayable = false;
  if (!layer || layer->objects.empty()) {
    g.mapBoundsMax = static_cast<float>(mapWidthTiles);
    return;
  }
  bool areaFound = false;
  // The check looks at the whole map before the loop, so the order of the markers in the layer
  // does not affect whether the entrance is built.
  const BonusAreaCheck check = BonusAreaCheck::of(*TiledMap);
  g.bonusAreaPlayable = check.playable;
  for (const TmxObject& o : layer->objects) {
    const std::string& marker = o.property("1");
    const eng::Vec2 p = worldPoint(o);
    if (marker == "isHiddenBonus") {
      areaFound = true;
      g.bonusMapPosition = p.x;
      // The main level stops scrolling where the bonus area begins: on a map 200 wide with the
      // marker at x = 150, the limit is 150 and the area beyond stays out of view.
      g.mapBoundsMax = p.x;
      const std::string& kind = o.property("2");
      if (kind == "under")
        g.BonusLevelType = BonusLevelType::Underground;
      else if (kind == "cloud")
        g.BonusLevelType = BonusLevelType::Clouds;
      else if (kind == "water")
        g.BonusLevelType = BonusLevelType::Water;
    } else if (marker == "enter") {
      // The entrance is left out when the area is not playable, so the player cannot go in that
      // way. The exits are built regardless.
      if (check.playable) createPoint("bonusEnterPrefab", p.x, p.y);
    } else if (marker == "fall" || marker == "clouds_enter") {
      // Both markers write the same field, so if a map holds several, the last one in the layer
      // decides.
      g.bonusFallPosition = p;
    } else if (marker == "exit") {
      createPoint("bonusExitPrefab", p.x, p.y);
    } else if (marker == "spawn") {
      g.bonusSpawnPosition = p;
    } else if (marker == "clouds_exit") {
      // Unlike the other markers, this one takes its size from the map rectangle.
      createBox("bonusCloudsExitPrefab", o);
    } else if (marker == "clouds_finish") {
      g.bonusCloudsSpawn = p;
    }
  }
  // A map without the marker has a line of its own below.
  if (areaFound)
    for (const std::string& problem : check.problems) eng::logLine("MapLoader: " + problem);
  // Without the marker the last level's limit would stay, and the view could scroll off the map.
  if (!areaFound) {
    g.mapBoundsMax = static_cast<float>(mapWidthTiles);
    eng::logLine(
        "hidden_bonus_level has no isHiddenBonus marker: no bonus area, the level scrolls to its right edge");
  }
}

// The skin chosen in the skin shop, 1 to 7, or 0 for the default character. A saved number that is
// no skin plays the default character rather than leave the level without a player.
int MapLoader::chosenSkin() {
  const int k = eng::SettingsStore::instance().getInt("player");
  // The accepted range is that of the player slots listed in LevelSlots::allSlots().
  if (k >= 0 && k <= 7) return k;
  eng::logLine("stored skin " + std::to_string(k) + " is not a skin (1 to 7): the default character plays");
  return 0;
}

void MapLoader::CreatePlayer() {
  GameManager& g = GameManager::Instance();
  const int k = chosenSkin();
  const std::string slot = k == 0 ? "playerPrefab" : "playerPrefabbuy" + std::to_string(k);
  // A continue comes back where the player fell, in the skin the player chose and paid for.
  if (g.replaybuygem) {
    // Only x and y of the stored position are used; createPoint() places the player at z = 0.
    g.player = createPoint(slot, g.posreplay.x, g.posreplay.y);
    return;
  }
  const TmxObjectGroup* layer = TiledMap ? TiledMap->objectGroup("player") : nullptr;
  if (!layer || layer->objects.empty()) return;
  // Just the first object in the layer counts as the start; further ones are ignored.
  const eng::Vec2 spawn = worldPoint(layer->objects.front());
  g.player = createPoint(slot, spawn.x, spawn.y);
}

void MapLoader::drawTileLayers(const eng::TmxMap& map) {
  LevelPlacement::drawTileLayers(entity(), map, cameraSize, sortingOrder);
}

}  // namespace game
