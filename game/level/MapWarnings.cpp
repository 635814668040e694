#include "game/level/MapWarnings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/tiled/TmxMap.h"
#include "game/entities/MovingPlatformVertical.h"
#include "game/entities/bosses/EnemyBoss6.h"
#include "game/level/BonusAreaCheck.h"
#include "game/level/GameManager.h"
#include "game/level/GoalMeasures.h"
#include "game/level/LayerNames.h"
#include "game/level/LevelSlots.h"
#include "game/level/MapLoader.h"
#include "game/templates/EnemyTemplateData.h"

namespace game {
namespace {

using Warnings = std::vector<std::string>;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string objectCount(size_t n) { return std::to_string(n) + (n == 1 ? " object is" : " objects are"); }

// Object layers the builder does not read, and tile layers named like one the builder reads (their
// tiles are drawn, but nothing in them plays).
// The name a repeated layer had before the reader appended its number ("coins2" -> "coins"), when the
// map has a known object layer of that name; "" otherwise.
std::string repeatedName(const eng::TmxMap& map, const std::string& name) {
  size_t end = name.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
  if (end == name.size() || end == 0) return "";
  const std::string base = name.substr(0, end);
  return LayerNames::isObjectLayer(base) && map.objectGroup(base) ? base : "";
}

void layerNames(const MapLintInput& in, Warnings& out) {
  for (const eng::TmxObjectGroup& g : in.map.objectGroups) {
    if (LayerNames::isObjectLayer(g.name)) continue;
    if (const std::string first = repeatedName(in.map, g.name); !first.empty()) {
      out.push_back("object layer " + quoted(g.name) + " is a second layer named " + quoted(first) +
                    " (renamed on reading): the builder reads only the first, " +
                    objectCount(g.objects.size()) + " left out");
      continue;
    }
    out.push_back("object layer " + quoted(g.name) + " is not read by the builder (closest known name: " +
                  quoted(LayerNames::nearest(g.name).name) + "); " + objectCount(g.objects.size()) +
                  " left out");
  }
  for (const eng::TmxLayer& l : in.map.tileLayers) {
    const LayerNames::Nearest n = LayerNames::nearest(l.name);
    if (!LayerNames::looksLike(n)) continue;
    out.push_back("tile layer " + quoted(l.name) + " is named like the object layer " + quoted(n.name) +
                  ": the builder reads only object layers, so its tiles are drawn but nothing in it plays");
  }
}

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Tileset pictures that are not there: the map reads, but those tiles are invisible in play.
void tilesetImages(const MapLintInput& in, Warnings& out) {
  for (const eng::TmxTileset& ts : in.map.tilesets) {
    const std::string name = "tileset " + quoted(ts.name.empty() ? ts.source : ts.name);
    if (ts.image && !isFile(ts.image->path))
      out.push_back(name + ": image " + quoted(ts.image->source) + " is missing (its tiles are not drawn)");
    for (const eng::TmxTile& t : ts.tiles)
      if (t.image && !isFile(t.image->path))
        out.push_back(name + ", tile " + std::to_string(t.id) + ": image " + quoted(t.image->source) +
                      " is missing (the tile is not drawn)");
  }
}

// Objects wholly outside the map's area, one line per layer.
void objectsOutside(const MapLintInput& in, Warnings& out) {
  const float w = static_cast<float>(in.map.width), h = static_cast<float>(in.map.height);
  for (const eng::TmxObjectGroup& g : in.map.objectGroups) {
    int count = 0;
    const eng::TmxObject* first = nullptr;
    for (const eng::TmxObject& o : g.objects) {
      const eng::TmxRect& r = o.rect;
      // Tiled anchors a tile object at its bottom-left corner.
      const float top = o.isTileObject() ? r.y - r.height : r.y;
      // The bonus area's landing points have a line of their own.
      if (g.name == "hidden_bonus_level" && BonusAreaCheck::isLandingPoint(o.property("1"))) continue;
      if (r.x + r.width >= 0 && r.x <= w && top + r.height >= 0 && top <= h) continue;
      if (!first) first = &o;
      ++count;
    }
    if (!first) continue;
    out.push_back("layer " + quoted(g.name) + ": " + objectCount(static_cast<size_t>(count)) +
                  " outside the map (" + std::to_string(in.map.width) + " x " +
                  std::to_string(in.map.height) + " tiles), the first is object " +
                  std::to_string(first->id) + " at (" + number(first->rect.x) + ", " + number(first->rect.y) +
                  ")");
  }
}

void missingSprites(const MapLintInput& in, Warnings& out) {
  for (const std::string& name : in.missingSprites)
    out.push_back("no sprite named " + quoted(name) + " (what uses it is drawn without a picture)");
}

// The goal's slide ends beside the pole at the pole's bottom and its walk at the castle's door: the
// player passes through whatever stands there, and a castle past the course's end is never seen.
void castleWalk(const MapLintInput& in, Warnings& out) {
  const eng::TmxObjectGroup* finish = in.map.objectGroup("finish");
  if (!finish) return;
  using namespace GoalMeasures;
  const float s = in.loader ? in.loader->cameraSize : 7.0f;
  const float courseEnd = in.loader ? GameManager::Instance().mapBoundsMax : static_cast<float>(in.map.width);
  const eng::TmxObjectGroup* physics = in.map.objectGroup("physics");
  const std::vector<eng::TmxObject> none;
  const std::vector<eng::TmxObject>& ground = physics ? physics->objects : none;
  for (const eng::TmxObject& f : finish->objects) {
    const float x = f.rect.x;
    // A big player slides 1 left of the pole; both sizes are about 0.8 wide and 1 tall.
    const float left = x - 1.4f, right = x + kCastleDoor + 0.4f;
    const float bottom = kPoleBottom + 0.01f, top = kPoleBottom + 1.0f;
    const std::string where = "finish object " + std::to_string(f.id) + " at x " + number(x) + ": ";
    for (const eng::TmxObject& g : ground) {
      const float gTop = s - g.rect.y, gBottom = gTop - g.rect.height;
      if (g.rect.x >= right || g.rect.x + g.rect.width <= left || gBottom >= top || gTop <= bottom) continue;
      out.push_back(where + "ground object " + std::to_string(g.id) +
                    " stands in the walk to the castle (x " + number(left) + " to " + number(right) +
                    " at y " + number(kPoleBottom) + "): lower the ground there to y " + number(kPoleBottom));
      break;
    }
    if (x + kCastleDoor > courseEnd)
      out.push_back(where + "the castle door at x " + number(x + kCastleDoor) +
                    " lies past the course's end at x " + number(courseEnd));
  }
}

// Horizontal platforms whose distance cannot be travelled: they stand still in play.
void platformDistances(const MapLintInput& in, Warnings& out) {
  const eng::TmxObjectGroup* layer = in.map.objectGroup("platform_horizontal");
  if (!layer) return;
  for (const eng::TmxObject& o : layer->objects)
    if (std::string problem = MapLoader::platformDistanceProblem(o); !problem.empty())
      out.push_back(std::move(problem));
}

// Vertical platforms rise to a fixed height; one placed there or higher has no track and stands still.
void verticalPlatforms(const MapLintInput& in, Warnings& out) {
  const eng::TmxObjectGroup* layer = in.map.objectGroup("platform_vertical");
  if (!layer) return;
  const float s = in.loader ? in.loader->cameraSize : 7.0f;
  for (const eng::TmxObject& o : layer->objects) {
    const float y = s - o.rect.y;
    if (y < MovingPlatformVertical::kTop) continue;
    out.push_back("vertical platform object " + std::to_string(o.id) + " starts at y " + number(y) +
                  ", not below the top of its track (y " + number(MovingPlatformVertical::kTop) +
                  "); it stands still");
  }
}

// A bonus area that cannot be travelled: its ways in are closed in play.
void bonusArea(const MapLintInput& in, Warnings& out) {
  for (std::string& problem : BonusAreaCheck::of(in.map).problems) out.push_back(std::move(problem));
}

// Enemies whose kind has no behaviour yet: they are placed as stand-ins that never move.
void enemyStandIns(const MapLintInput& in, Warnings& out) {
  const eng::TmxObjectGroup* layer = in.map.objectGroup("enemies");
  if (!layer) return;
  struct Count {
    int n = 0;
    int firstId = 0;
    std::string slot;
  };
  std::map<std::string, Count> byKind;  // in name order, so the lines come in a fixed order
  const auto& slots = EnemyTemplateData::shipped().slots;
  for (const eng::TmxObject& o : layer->objects) {
    const LevelSlots::EnemySlot s = LevelSlots::enemy(o.property("1"), o.property("2"), in.level);
    auto t = slots.find(s.slot);
    if (t == slots.end() || t->second.standIn.empty()) continue;
    Count& c = byKind[o.property("1")];
    if (c.n++ == 0) {
      c.firstId = o.id;
      c.slot = s.slot;
    }
  }
  for (const auto& [kind, c] : byKind)
    out.push_back("layer \"enemies\": " + objectCount(static_cast<size_t>(c.n)) + " of kind " + quoted(kind) +
                  ", the first object " + std::to_string(c.firstId) +
                  ", placed as a stand-in that never moves (" + c.slot + ": " + slots.at(c.slot).standIn +
                  ")");
}

// A swooping boss flies 21.875 to the left of where it is placed and dips 10.9375 below it: placed
// nearer the left edge or the bottom, its swoop leaves the map.
void swoopingBosses(const MapLintInput& in, Warnings& out) {
  const eng::TmxObjectGroup* layer = in.map.objectGroup("enemies");
  if (!layer) return;
  const auto& slots = EnemyTemplateData::shipped().slots;
  const float s = in.loader ? in.loader->cameraSize : 7.0f;
  const float across = -EnemyBoss6::pixelsToUnit(EnemyBoss6::kPathPixels.back().x);
  const float dip = -EnemyBoss6::pixelsToUnit(EnemyBoss6::kPathPixels[EnemyBoss6::kPathPoints / 2].y);
  for (const eng::TmxObject& o : layer->objects) {
    const LevelSlots::EnemySlot slot = LevelSlots::enemy(o.property("1"), o.property("2"), in.level);
    auto t = slots.find(slot.slot);
    if (t == slots.end()) continue;
    const auto& bs = t->second.behaviours;
    if (std::none_of(bs.begin(), bs.end(), [](auto& b) { return b.name == "EnemyBoss6"; })) continue;
    const float x = o.rect.x, y = s - o.rect.y + t->second.fields.adjustYPos;
    const float left = x - across, bottom = y - dip, mapBottom = s - static_cast<float>(in.map.height);
    if (left >= 0 && bottom >= mapBottom) continue;
    out.push_back("swooping boss object " + std::to_string(o.id) + " (" + slot.slot + ") at x " + number(x) +
                  ", y " + number(y) + " swoops out of the map: its swoop reaches x " + number(left) +
                  " and y " + number(bottom) + "; place it at least " + number(across) +
                  " from the left edge and " + number(dip) + " above the bottom");
  }
}

using Check = void (*)(const MapLintInput&, Warnings&);
constexpr Check kChecks[] = {layerNames,    tilesetImages,     objectsOutside,    missingSprites,
                             castleWalk,    platformDistances, verticalPlatforms, bonusArea,
                             enemyStandIns, swoopingBosses};

}  // namespace

std::vector<std::string> mapWarnings(const MapLintInput& in) {
  Warnings out;
  for (Check check : kChecks) check(in, out);
  return out;
}

}  // namespace game
