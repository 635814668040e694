/*
 * Checks a map's hidden bonus area and collects what is wrong as readable lines. The markers are
 * looked up in the hidden_bonus_level layer by their property "1", then tested in turn: the area's
 * start, a landing point, a way back out, and landing points inside the map. A map where that
 * layer is absent or empty reports no problems and is not playable.
 */
#include "game/level/BonusAreaCheck.h"

#include <cstdio>

#include "engine/tiled/TmxMap.h"

namespace game {
namespace {

// When several objects share a marker, the earliest in the layer wins; null means none has it. The
// pointer refers into the layer, so it must not outlive the map's objects.
const eng::TmxObject* first(const eng::TmxObjectGroup& layer, const char* marker) {
  for (const eng::TmxObject& o : layer.objects)
    if (o.property("1") == marker) return &o;
  return nullptr;
}

std::string at(const eng::TmxObject& o) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(o.rect.x), static_cast<double>(o.rect.y));
  return buf;
}

std::string object(const eng::TmxObject& o) { return "object " + std::to_string(o.id); }

// A block of any kind that releases the balloon to the clouds.
bool hasBaloon(const eng::TmxMap& map) {
  for (const char* layer : {"bonus_blocks", "hidden_blocks"})
    if (const eng::TmxObjectGroup* g = map.objectGroup(layer))
      for (const eng::TmxObject& o : g->objects)
        if (o.property("1") == "baloon") return true;
  // Blocks in this layer name the balloon in property "2", not "1" as in the two layers above.
  if (const eng::TmxObjectGroup* g = map.objectGroup("destroyable_blocks"))
    for (const eng::TmxObject& o : g->objects)
      if (o.property("2") == "baloon") return true;
  return false;
}

}  // namespace

bool BonusAreaCheck::isLandingPoint(const std::string& marker) {
  return marker == "fall" || marker == "clouds_enter" || marker == "spawn" || marker == "clouds_finish";
}

BonusAreaCheck BonusAreaCheck::of(const eng::TmxMap& map) {
  BonusAreaCheck c;
  const eng::TmxObjectGroup* layer = map.objectGroup("hidden_bonus_level");
  if (!layer || layer->objects.empty()) return c;
  const std::string where = "hidden_bonus_level: ";
  const eng::TmxObject* area = first(*layer, "isHiddenBonus");
  const eng::TmxObject* pipe = first(*layer, "enter");
  const bool wayIn = pipe || hasBaloon(map);
  if (!area) {
    // Without an area only a pipe is reported; a balloon alone adds no line.
    if (pipe)
      c.problems.push_back(
          where + "the pipe " + object(*pipe) +
          " leads nowhere: no \"isHiddenBonus\" marker starts a bonus area; the pipe is closed");
    return c;
  }
  const eng::TmxObject* fall = first(*layer, "fall");
  // The clouds marker serves as the landing point only when there is no "fall" marker.
  if (!fall) fall = first(*layer, "clouds_enter");
  // Each way back needs both of its markers: an "exit" without a "spawn" does not count.
  const bool pipeBack = first(*layer, "exit") && first(*layer, "spawn");
  const bool cloudsBack = first(*layer, "clouds_exit") && first(*layer, "clouds_finish");
  if (wayIn && !fall)
    c.problems.push_back(where +
                         "no \"fall\" point where the player lands in the bonus area; its way in is closed");
  if (wayIn && !pipeBack && !cloudsBack)
    c.problems.push_back(
        where + (pipe ? "the pipe " + object(*pipe) : std::string("the balloon")) +
        " has no way back out: no \"exit\" marker with a \"spawn\" point, nor a \"clouds_exit\" "
        "with a \"clouds_finish\" point; the bonus area is closed");
  // Points the player is put at must lie inside the map, or it falls out of the level on arrival.
  const float w = static_cast<float>(map.width), h = static_cast<float>(map.height);
  for (const eng::TmxObject& o : layer->objects) {
    const std::string& marker = o.property("1");
    if (!isLandingPoint(marker)) continue;
    // The edges count as inside: on a map 200 tiles wide, x 200 passes and x 200.5 is reported.
    if (o.rect.x >= 0 && o.rect.x <= w && o.rect.y >= 0 && o.rect.y <= h) continue;
    c.problems.push_back(where + "the \"" + marker + "\" point " + object(o) + " at " + at(o) +
                         " lies outside the map (" + std::to_string(map.width) + " x " +
                         std::to_string(map.height) + " tiles); the bonus area is closed");
  }
  // An empty list is not enough, because a missing landing point or way back is reported only when
  // the map has a way in.
  c.playable = c.problems.empty() && fall && (pipeBack || cloudsBack);
  return c;
}

}  // namespace game
