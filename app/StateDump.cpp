/*
 * Collects the running game's state into one JSON document and writes it as text. Hub and player
 * values come from the GameManager singleton and saved values from the settings store, while
 * entity counts, panels and level buttons come from walking the scene passed in. The helpers
 * answer a missing player or scene with null or an empty container, so a dump can be taken at a
 * moment when either is gone. Nothing here is meant to change the game: the values are read, not
 * set.
 */
#include "StateDump.h"

#include <charconv>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/ContentRoot.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/GameMusicManager.h"
#include "game/level/GameManager.h"
#include "game/menu/LevelButton.h"
#include "game/player/PlayerCameraLink.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"
#include "game/ui/GameMenusController.h"

namespace {

using nlohmann::json;

// A vector becomes a bare array, so the reader tells the axes by position: x, y, then z.
json vec(eng::Vec2 v) { return json::array({v.x, v.y}); }
json vec(eng::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// A reference shows as the name of what it points at, or null when empty.
template <class T>
json ref(const eng::Ref<T>& r) {
  // Tested before anything is followed, since an empty reference has no name to read.
  if (!r) return nullptr;
  // Chosen at compile time: an entity carries its own name, while a component is shown under the
  // name of the entity it belongs to.
  if constexpr (std::is_same_v<T, eng::Entity>)
    return r->name;
  else
    return r->entity().name;
}

// Builds an object from key and value pairs. References go through ref and vectors through vec, as
// the JSON library has no conversion of its own for them, and the enum is cast to a plain int. A
// field added to the hub has to be added here by hand to show in the dump.
json hub() {
  const game::GameManager& g = game::GameManager::Instance();
  return {{"mapBoundsMin", g.mapBoundsMin},
          {"mapBoundsMax", g.mapBoundsMax},
          {"bonusMapPosition", g.bonusMapPosition},
          {"mapWidth", g.mapWidth},
          {"cameraWidth", g.cameraWidth},
          {"player", ref(g.player)},
          {"GameGUICanvas", ref(g.GameGUICanvas)},
          {"playerController", ref(g.playerController)},
          {"BonusLevelType", static_cast<int>(g.BonusLevelType)},
          {"bonusFallPosition", vec(g.bonusFallPosition)},
          {"bonusSpawnPosition", vec(g.bonusSpawnPosition)},
          {"bonusCloudsSpawn", vec(g.bonusCloudsSpawn)},
          {"bonusAreaPlayable", g.bonusAreaPlayable},
          {"CurrentLevel", g.CurrentLevel},
          {"gameMenusController", ref(g.gameMenusController)},
          {"gameStarted", g.gameStarted},
          {"loadingGUIMenu", ref(g.loadingGUIMenu)},
          {"canSlideWorlds", g.canSlideWorlds},
          {"firstStart", g.firstStart},
          {"MusicManager", ref(g.MusicManager)},
          {"checkpointReached", g.checkpointReached},
          {"checkpointPosition", vec(g.checkpointPosition)},
          {"checkpointMaxMapBounds", g.checkpointMaxMapBounds},
          {"checkpointMinMapBounds", g.checkpointMinMapBounds},
          {"checkpointExitedBonus", g.checkpointExitedBonus},
          {"checkpointIsSwimming", g.checkpointIsSwimming},
          {"checkpointMovementVelocity", g.checkpointMovementVelocity},
          {"checkpointBackgroundSprites", g.checkpointBackgroundSprites},
          {"scoreCheckpoint", g.scoreCheckpoint},
          {"audioClipCheckpoint", g.audioClipCheckpoint},
          {"maxScore", g.maxScore},
          {"score", g.score},
          {"gems", g.gems},
          {"gemloss", g.gemloss},
          {"posreplay", vec(g.posreplay)},
          {"replaybuygem", g.replaybuygem}};
}

// Finds the player through the hub rather than the scene, so it needs no scene argument. Without a
// player the whole section is null, which a reader must tell apart from an object with default
// values. The keys repeat the field names letter for letter, odd spellings included, and anything
// reading the dump depends on them.
json player() {
  const game::PlayerController* p = game::GameManager::Instance().playerController.get();
  if (!p) return nullptr;
  const eng::Vec3 pos = p->entity().position();
  return {{"x", pos.x},
          {"y", pos.y},
          {"animationSpeedSlow", p->animationSpeedSlow},
          {"animationSpeedFast", p->animationSpeedFast},
          {"moveVelocitySlow", p->moveVelocitySlow},
          {"moveVelocityFast", p->moveVelocityFast},
          {"moveVelocitySwimSlow", p->moveVelocitySwimSlow},
          {"moveVelocitySwimFast", p->moveVelocitySwimFast},
          {"growAnimationDelay", p->growAnimationDelay},
          {"BulletPrefab", p->BulletPrefab},
          {"cameraColliderPrefab", p->cameraColliderPrefab},
          {"bubble", p->bubble},
          {"DiamondClip", p->DiamondClip},
          {"canShotNow", p->canShotNow},
          {"exitedBonus", p->exitedBonus},
          {"jumpDistance", p->jumpDistance},
          {"jumpDistanceSwim", p->jumpDistanceSwim},
          {"animationSpeed", p->animationSpeed},
          {"moveVelocity", p->moveVelocity},
          {"playerColor", p->playerColor},
          {"canShot", p->canShot},
          {"isDead", p->isDead},
          {"lifes", p->lifes},
          {"canIncreaseJump", p->canIncreaseJump},
          {"currentFrame", p->currentFrame},
          {"jumpStart", p->jumpStart},
          {"feetContact", p->feetContact},
          {"walkActivated", p->walkActivated},
          {"growingUp", p->growingUp},
          {"isProtected", p->isProtected},
          {"isProtectedByStar", p->isProtectedByStar},
          {"currentFrameIndex", p->currentFrameIndex},
          {"collidesWithTrap", p->collidesWithTrap},
          {"collidesWithBonusEnter", p->collidesWithBonusEnter},
          {"collidesWithBonusExit", p->collidesWithBonusExit},
          {"bonusEnterXPos", p->bonusEnterXPos},
          {"isEnteringBonus", p->isEnteringBonus},
          {"levelFinished", p->levelFinished},
          {"isSwimming", p->isSwimming},
          {"swimAnimationinished", p->swimAnimationinished},
          {"walkRight", p->walkRight},
          {"time", p->time},
          {"shownSprite", p->shownSprite()},
          // What the place looks and sounds like: the camera's background pair and the place track.
          {"background", game::PlayerCameraLink::backgroundSprites(p->backgroundObject.get())},
          {"placeTrack", game::PlayerSounds::currentPlaceTrack()}};
}

// Gives saved entries their type back: an Int entry with text "12" becomes the number 12, while a
// text entry "12" stays a string. If two entries had the same key, the later one would win.
json prefs() {
  // Starting from an explicit object makes an empty store print as {} instead of null.
  json out = json::object();
  for (const auto& e : eng::SettingsStore::instance().allTypedEntries()) {
    long long n = 0;
    const char* end = e.text.data() + e.text.size();
    const auto parsed = std::from_chars(e.text.data(), end, n);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 but leaves
    // `ptr` short of the end and is kept as text. A value too large for long long reports an error
    // code and is kept as text as well.
    const bool isNumber = parsed.ec == std::errc() && parsed.ptr == end && !e.text.empty();
    // An Int entry whose text is not a number shows as that text rather than failing the dump.
    if (e.kind == eng::SettingsStore::ValueKind::Int && isNumber)
      out[e.key] = n;
    else
      out[e.key] = e.text;
  }
  return out;
}

// Counts entities by tag, leaving out untagged ones and those already marked for destruction.
// Inactive entities do count here, unlike in panels and levelButtons. A tag with no entity left
// has no key at all, rather than a zero.
json entities(const eng::Scene* scene) {
  std::map<std::string, int> counts;
  if (scene)
    scene->forEachEntity([&](const eng::Entity& e) {
      if (!e.tag.empty() && !e.destroyRequested()) ++counts[e.tag];
    });
  json out = json::object();
  for (const auto& [tag, n] : counts) out[tag] = n;
  return out;
}

// The interface's panels on show ("LevelFinishGUI", "PauseGUI", ...), by name.
json panels(const eng::Scene* scene) {
  // An explicit array, so that no panels prints as [] and not as null.
  json out = json::array();
  if (scene)
    scene->forEachEntity([&](const eng::Entity& e) {
      const std::string& n = e.name;
      // Matches by the name's ending: "PauseGUI" has 8 characters, so the 3 from position 5 are
      // compared. The size test comes first to keep that subtraction from wrapping, and it also
      // rules out an entity named just "GUI".
      const bool panel = n.size() > 3 && n.compare(n.size() - 3, 3, "GUI") == 0;
      if (panel && !e.destroyRequested() && e.activeInHierarchy()) out.push_back(n);
    });
  return out;
}

// The menu's level buttons on show: level, locked, the stars and the number they show.
json levelButtons(const eng::Scene* scene) {
  // Stays an empty array when there is no scene or no button on show. The order is that in which
  // the scene visits its entities, not level order.
  json out = json::array();
  if (scene)
    scene->forEachEntity([&](const eng::Entity& e) {
      auto* b = e.getComponent<game::LevelButton>();
      // The null test has to come first: an entity without a LevelButton component gives a null
      // pointer here.
      if (!b || e.destroyRequested() || !e.activeInHierarchy()) return;
      out.push_back({{"level", b->lvl},
                     {"locked", b->locked},
                     {"stars", b->shownStars()},
                     {"number", b->shownNumber()}});
    });
  return out;
}

}  // namespace

// Inside this method the bare word json means the method itself, so the library type is spelled
// out in full. The library's default object sorts its keys, which keeps two dumps easy to compare
// line by line whatever order the sections are listed in.
std::string StateDump::json(const eng::Scene* scene) {
  nlohmann::json j = {{"hub", hub()},
                      {"player", player()},
                      {"prefs", prefs()},
                      {"entities", entities(scene)},
                      {"panels", panels(scene)},
                      {"scene", scene ? scene->name() : ""},
                      {"contentRoot", eng::ContentRoot::path()},
                      {"levelButtons", levelButtons(scene)}};
  // Saved texts are whatever bytes the store holds; bytes that are not UTF-8 print as U+FFFD.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Replaces any earlier file at the path. A failed open leaves the stream in a failed state, so the
// text is then not even built, and the last test catches open, write and flush errors alike.
bool StateDump::write(const std::string& path, const eng::Scene* scene, std::string& error) {
  std::ofstream out(path);
  if (out) out << json(scene);
  // A full disk only shows when the buffer goes out: flush before saying it was written.
  if (out) out.flush();
  if (!out) {
    error = "cannot write the state dump " + path;
    return false;
  }
  return true;
}
