#include "game/templates/EnemyTemplateData.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "game/templates/TemplateFile.h"

namespace game {

namespace {

using nlohmann::json;
using Fields = EnemyControllerFields;
using Reader = std::function<void(const json&, Fields&)>;

template <class T>
Reader member(T Fields::*field) {
  return [field](const json& j, Fields& f) { f.*field = j.get<T>(); };
}

Reader vec2Member(eng::Vec2 Fields::*field) {
  return [field](const json& j, Fields& f) { f.*field = {j.at(0).get<float>(), j.at(1).get<float>()}; };
}

const std::unordered_map<std::string, Reader>& fieldReaders() {
  static const std::unordered_map<std::string, Reader> readers = {
      {"movementVelocity", member(&Fields::movementVelocity)},
      {"animationSpeed", member(&Fields::animationSpeed)},
      {"waitSecondsToAnimateDie", member(&Fields::waitSecondsToAnimateDie)},
      {"dieFadeOutDuration", member(&Fields::dieFadeOutDuration)},
      {"adjustYPos", member(&Fields::adjustYPos)},
      {"movemeneDelay", member(&Fields::movemeneDelay)},
      {"lifes", member(&Fields::lifes)},
      {"collidesWithOtherEnemies", member(&Fields::collidesWithOtherEnemies)},
      {"animateWhenDecreaseLife", member(&Fields::animateWhenDecreaseLife)},
      {"decreaseLifeWhenCollidedWithPlayer", member(&Fields::decreaseLifeWhenCollidedWithPlayer)},
      {"dontDestroyWhenDie", member(&Fields::dontDestroyWhenDie)},
      {"isKillable", member(&Fields::isKillable)},
      {"isKillableByStomp", member(&Fields::isKillableByStomp)},
      {"isKillableByBullet", member(&Fields::isKillableByBullet)},
      {"isKillableWhenPlayerProtectedByStar", member(&Fields::isKillableWhenPlayerProtectedByStar)},
      {"startWalkAfterCreate", member(&Fields::startWalkAfterCreate)},
      {"isBoss", member(&Fields::isBoss)},
      {"firstBulletKill", member(&Fields::firstBulletKill)},
      {"flipAfterDieByBullet", member(&Fields::flipAfterDieByBullet)},
      {"DestroyImmediatelyAfterDie", member(&Fields::DestroyImmediatelyAfterDie)},
      {"canSlide", member(&Fields::canSlide)},
      {"pauseEnemyWhenLifesCount", member(&Fields::pauseEnemyWhenLifesCount)},
      {"isKinematic", member(&Fields::isKinematic)},
      {"canShot", member(&Fields::canShot)},
      {"shotCount", member(&Fields::shotCount)},
      {"shotOnFrame", member(&Fields::shotOnFrame)},
      {"fallDownAfterDie", member(&Fields::fallDownAfterDie)},
      {"shotEveryLoopCount", member(&Fields::shotEveryLoopCount)},
      {"spawnBulletAtPosition", vec2Member(&Fields::spawnBulletAtPosition)},
      {"walkSprites", member(&Fields::walkSprites)},
      {"dieSprites", member(&Fields::dieSprites)},
      {"ShotSprites", member(&Fields::ShotSprites)},
      {"BulletPrefab", member(&Fields::BulletPrefab)},
      {"slideVelocity", member(&Fields::slideVelocity)},
      {"increaseLifeTime", member(&Fields::increaseLifeTime)},
  };
  return readers;
}

eng::Vec2 vec2(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

void readFields(const json& j, Fields& f, const std::string& where) {
  for (auto& [key, value] : j.items()) {
    auto it = fieldReaders().find(key);
    if (it == fieldReaders().end()) throw std::runtime_error(where + ": unknown field \"" + key + "\"");
    try {
      it->second(value, f);
    } catch (const json::exception& e) {
      throw std::runtime_error(where + "." + key + ": " + e.what());
    }
  }
}

void readBody(const json& j, EnemyTemplateData::Body& b, const std::string& where) {
  for (auto& [key, value] : j.items()) {
    if (key == "size")
      b.size = vec2(value);
    else if (key == "offset")
      b.offset = vec2(value);
    else if (key == "mass")
      b.mass = value.get<float>();
    else if (key == "sprite")
      b.sprite = value.get<std::string>();
    else
      throw std::runtime_error(where + ": unknown body key \"" + key + "\"");
  }
  if (b.mass <= 0) throw std::runtime_error(where + ".mass must be above 0");
  if (b.size.x <= 0 || b.size.y <= 0) throw std::runtime_error(where + ".size must be positive");
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

void wear(EnemyTemplateData::Enemy& e, const std::string& art) {
  for (auto* list : {&e.fields.walkSprites, &e.fields.dieSprites, &e.fields.ShotSprites})
    for (std::string& name : *list) replaceAll(name, "{art}", art);
  replaceAll(e.body.sprite, "{art}", art);
}

EnemyTemplateData::Enemy readKind(const std::string& name, const json& j) {
  EnemyTemplateData::Enemy e;
  e.kind = name;
  const std::string where = "kinds." + name;
  for (auto& [key, value] : j.items()) {
    if (key == "body")
      readBody(value, e.body, where + ".body");
    else if (key == "fields")
      readFields(value, e.fields, where + ".fields");
    else if (key == "cannonBall")
      e.cannonBall = value.get<bool>();
    else if (key != "why")
      throw std::runtime_error(where + ": unknown key \"" + key + "\"");
  }
  return e;
}

}  // namespace

bool EnemyTemplateData::parse(const std::string& text, EnemyTemplateData& out, std::string& error) {
  EnemyTemplateData d;
  try {
    const json j = json::parse(text);
    if (!j.is_object() || !j.contains("kinds") || !j.contains("slots"))
      throw std::runtime_error("the top level must be an object with \"kinds\" and \"slots\"");
    std::map<std::string, Enemy> kinds;
    for (auto& [name, spec] : j.at("kinds").items()) kinds[name] = readKind(name, spec);
    for (auto& [slot, spec] : j.at("slots").items()) {
      const std::string kind = spec.at("kind").get<std::string>();
      auto k = kinds.find(kind);
      if (k == kinds.end()) throw std::runtime_error("slots." + slot + ": unknown kind \"" + kind + "\"");
      Enemy e = k->second;
      if (spec.contains("fields")) readFields(spec.at("fields"), e.fields, "slots." + slot + ".fields");
      wear(e, spec.value("art", std::string()));
      d.slots[slot] = std::move(e);
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  out = std::move(d);
  return true;
}

const EnemyTemplateData& EnemyTemplateData::shipped() {
  static const EnemyTemplateData data = readTemplateFile<EnemyTemplateData>(
      "enemies.json", "enemy templates", "the enemy slots keep their stand-ins", EnemyTemplateData{});
  return data;
}

}  // namespace game
