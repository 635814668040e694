/*
 * Turns the player's JSON into a PlayerTemplateData by starting from built-in values and
 * overwriting just the keys that are present. Parsing fills a local copy and hands it over after
 * the last section has been read, so an error halfway leaves nothing half applied. Frame names are
 * made from a pattern in two stages: {look} and {name} are filled while reading, {skin} when a
 * player of a given skin is wanted. {size} passes through both stages untouched.
 */
#include "game/templates/PlayerTemplateData.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "game/templates/TemplateFile.h"

namespace game {

namespace {

using nlohmann::json;

// One row ties a JSON key to the controller field it fills, with the default name and frame count.
// The defaults, the reader and the skin replacement all loop over these rows, so a frame set
// missing from the table would be skipped by all three.
struct FrameSpec {
  const char* field;
  FrameSet PlayerControllerFields::*member;
  const char* name;
  int count;
};

const std::vector<FrameSpec>& frameSpecs() {
  static const std::vector<FrameSpec> specs = {
      {"idleFrames", &PlayerControllerFields::idleFrames, "idle", 1},
      {"jumpFrames", &PlayerControllerFields::jumpFrames, "jump", 1},
      {"squatFrames", &PlayerControllerFields::squatFrames, "squat", 1},
      {"shotFrames", &PlayerControllerFields::shotFrames, "throw", 1},
      {"dieFrames", &PlayerControllerFields::dieFrames, "die", 1},
      {"walkFrames", &PlayerControllerFields::walkFrames, "walk", 5},
      {"swimFrames", &PlayerControllerFields::swimFrames, "swim", 3},
  };
  return specs;
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty string is found at every position and the
// loop would not end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// One look per entry of `looks`; a strip of several frames is named name_0, name_1, ...
FrameSet makeFrames(const std::string& pattern, const std::vector<std::string>& looks,
                    const std::string& name, int count) {
  FrameSet set;
  for (const std::string& look : looks) {
    ArraySprite2D entry;
    for (int i = 0; i < count; ++i) {
      std::string n = pattern;
      replaceAll(n, "{look}", look);
      // With the default pattern, "walk" and a count of 5 give
      // "player_{skin}_{size}_normal_walk_0" to "..._walk_4", while a count of 1 gives "..._idle"
      // with no number.
      replaceAll(n, "{name}", count == 1 ? name : name + "_" + std::to_string(i));
      entry.array.push_back(n);
    }
    set.push_back(entry);
  }
  return set;
}

const std::string kDefaultPattern = "player_{skin}_{size}_{look}_{name}";
const std::vector<std::string> kDefaultLooks = {"normal", "powered"};

void defaultFrames(PlayerControllerFields& c) {
  for (const FrameSpec& f : frameSpecs())
    c.*(f.member) = makeFrames(kDefaultPattern, kDefaultLooks, f.name, f.count);
}

// at() throws when the array is too short, which rejects the file; extra elements are ignored.
eng::Vec2 vec2(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
eng::Vec3 vec3(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

// A missing key keeps the value already in `into`, which is how the built-in values survive a
// partial file. A key of the wrong type throws. The two overloads below take the engine's vectors,
// which are read from arrays.
template <class T>
void readIf(const json& obj, const char* key, T& into) {
  if (obj.contains(key)) into = obj.at(key).get<T>();
}
void readIf(const json& obj, const char* key, eng::Vec2& into) {
  if (obj.contains(key)) into = vec2(obj.at(key));
}
void readIf(const json& obj, const char* key, eng::Vec3& into) {
  if (obj.contains(key)) into = vec3(obj.at(key));
}

void readController(const json& j, PlayerControllerFields& c) {
  readIf(j, "animationSpeedSlow", c.animationSpeedSlow);
  readIf(j, "animationSpeedFast", c.animationSpeedFast);
  readIf(j, "moveVelocitySlow", c.moveVelocitySlow);
  readIf(j, "moveVelocityFast", c.moveVelocityFast);
  readIf(j, "moveVelocitySwimSlow", c.moveVelocitySwimSlow);
  readIf(j, "moveVelocitySwimFast", c.moveVelocitySwimFast);
  readIf(j, "growAnimationDelay", c.growAnimationDelay);
  readIf(j, "jumpDistance", c.jumpDistance);
  readIf(j, "jumpDistanceSwim", c.jumpDistanceSwim);
  readIf(j, "smallScale", c.smallScale);
  readIf(j, "bigScale", c.bigScale);
  readIf(j, "smallSpriteScale", c.smallSpriteScale);
  readIf(j, "bigSpriteScale", c.bigSpriteScale);
  readIf(j, "BulletPrefab", c.BulletPrefab);
  readIf(j, "cameraColliderPrefab", c.cameraColliderPrefab);
  readIf(j, "bubble", c.bubble);
  readIf(j, "DiamondClip", c.DiamondClip);
  readIf(j, "landGravityScale", c.landGravityScale);
  readIf(j, "swimGravityScale", c.swimGravityScale);
}

// `pattern` and `looks` reach just the sets listed in the file; an unlisted set keeps its default
// names, built with the default pattern. A listed set must give a `name`, and without a `count` it
// has one frame, whatever the table says: "walkFrames" with no count is a single picture, not
// five.
void readFrames(const json& j, PlayerControllerFields& c) {
  const std::string pattern = j.value("pattern", kDefaultPattern);
  const std::vector<std::string> looks = j.value("looks", kDefaultLooks);
  for (const FrameSpec& f : frameSpecs()) {
    if (!j.contains(f.field)) continue;
    const json& spec = j.at(f.field);
    const int count = spec.value("count", 1);
    if (count < 1) throw std::runtime_error(std::string(f.field) + ": count must be at least 1");
    c.*(f.member) = makeFrames(pattern, looks, spec.at("name").get<std::string>(), count);
  }
}

void readBody(const json& j, PlayerTemplateData::Body& b) {
  readIf(j, "mass", b.mass);
  readIf(j, "friction", b.friction);
  readIf(j, "size", b.size);
  readIf(j, "offset", b.offset);
  readIf(j, "feetSize", b.feetSize);
  readIf(j, "feetOffset", b.feetOffset);
  readIf(j, "headSize", b.headSize);
  readIf(j, "headOffset", b.headOffset);
  readIf(j, "sortingOrder", b.sortingOrder);
  // Checked after the reads, so it tests the final value. The built-in mass is positive, so this
  // can fail just on a mass given in the file.
  if (b.mass <= 0) throw std::runtime_error("body.mass must be above 0");
}

void readBullet(const json& j, PlayerTemplateData::Bullet& b) {
  readIf(j, "sprite", b.sprite);
  readIf(j, "explosion", b.explosion);
  readIf(j, "explosionFrameTime", b.explosionFrameTime);
  readIf(j, "size", b.size);
  readIf(j, "gravityScale", b.gravityScale);
  readIf(j, "mass", b.mass);
  readIf(j, "sortingOrder", b.sortingOrder);
  if (b.mass <= 0) throw std::runtime_error("bullet.mass must be above 0");
}

void readWall(const json& j, PlayerTemplateData::Wall& w) {
  readIf(j, "y", w.y);
  readIf(j, "size", w.size);
  readIf(j, "offset", w.offset);
}

// Serves both as the starting point of each parse and as the result when the file cannot be used,
// so it has to be complete on its own.
PlayerTemplateData fallback() {
  PlayerTemplateData d;
  defaultFrames(d.controller);
  d.controller.smallSpriteScale = {1.1111f, 2.0f, 1};
  d.controller.BulletPrefab = "playerBulletPrefab";
  d.controller.cameraColliderPrefab = "cameraColliderPrefab";
  d.controller.bubble = "swimBubblePrefab";
  d.controller.DiamondClip = "DiamondClip";
  return d;
}

}  // namespace

bool PlayerTemplateData::parse(const std::string& text, PlayerTemplateData& out, std::string& error) {
  PlayerTemplateData d = fallback();
  // JSON syntax errors, wrong types, missing elements and the range checks above all derive from
  // std::exception, so they end in the same catch and become the `error` text.
  try {
    const json j = json::parse(text);
    if (!j.is_object()) throw std::runtime_error("the top level must be an object");
    if (j.contains("controller")) readController(j.at("controller"), d.controller);
    if (j.contains("frames")) readFrames(j.at("frames"), d.controller);
    if (j.contains("body")) readBody(j.at("body"), d.body);
    if (j.contains("bullet")) readBullet(j.at("bullet"), d.bullet);
    if (j.contains("cameraCollider")) readWall(j.at("cameraCollider"), d.cameraCollider);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  out = std::move(d);
  return true;
}

// The file is read on the first call and kept until the program ends. Later edits to it are not
// seen, and the returned reference may be held for good.
const PlayerTemplateData& PlayerTemplateData::shipped() {
  static const PlayerTemplateData data = readTemplateFile<PlayerTemplateData>(
      "player.json", "player templates", "using the built-in values", fallback());
  return data;
}

// Works on a copy, so the stored names keep their "{skin}" and the next call can fill in another
// number. Skin 3 turns "player_{skin}_{size}_normal_idle" into "player_3_{size}_normal_idle".
PlayerControllerFields PlayerTemplateData::controllerForSkin(int skin) const {
  PlayerControllerFields c = controller;
  for (const FrameSpec& f : frameSpecs())
    for (ArraySprite2D& look : c.*(f.member))
      for (std::string& name : look.array) replaceAll(name, "{skin}", std::to_string(skin));
  return c;
}

}  // namespace game
