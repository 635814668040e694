/*
 * Turns enemy JSON into validated templates, one per slot, and keeps one loaded set for the whole
 * run. readFolder hands each file's text to parse, which runs readFile on a copy of the data
 * gathered so far; the read helpers report a problem by throwing through fail, and parse turns
 * that into an error text. Within a file the kind's values are read first, then each slot starts
 * from a copy of them and lays its own on top. Links between slots are checked after the last
 * file, and the result is stored by shippedFiles on first use.
 */
#include "game/templates/EnemyTemplateData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/ContentRoot.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"

namespace game {

namespace {

using nlohmann::json;
using Fields = EnemyControllerFields;

// Throws rather than returns, so a helper at any depth can abandon the file; parse catches it and
// hands the message out as its error.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// The base values, strictly: a wrong type or an unknown name stops the load.
void readBaseFields(const json& j, Fields& f, const std::string& where) {
  EnemyKindFields r(&j, where);
  r.read("movementVelocity", f.movementVelocity);
  r.read("animationSpeed", f.animationSpeed);
  r.read("waitSecondsToAnimateDie", f.waitSecondsToAnimateDie);
  r.read("dieFadeOutDuration", f.dieFadeOutDuration);
  r.read("adjustYPos", f.adjustYPos);
  r.read("movemeneDelay", f.movemeneDelay);
  r.read("lifes", f.lifes);
  r.read("collidesWithOtherEnemies", f.collidesWithOtherEnemies);
  r.read("animateWhenDecreaseLife", f.animateWhenDecreaseLife);
  r.read("decreaseLifeWhenCollidedWithPlayer", f.decreaseLifeWhenCollidedWithPlayer);
  r.read("dontDestroyWhenDie", f.dontDestroyWhenDie);
  r.read("isKillable", f.isKillable);
  r.read("isKillableByStomp", f.isKillableByStomp);
  r.read("isKillableByBullet", f.isKillableByBullet);
  r.read("isKillableWhenPlayerProtectedByStar", f.isKillableWhenPlayerProtectedByStar);
  r.read("startWalkAfterCreate", f.startWalkAfterCreate);
  r.read("isBoss", f.isBoss);
  r.read("firstBulletKill", f.firstBulletKill);
  r.read("flipAfterDieByBullet", f.flipAfterDieByBullet);
  r.read("DestroyImmediatelyAfterDie", f.DestroyImmediatelyAfterDie);
  r.read("canSlide", f.canSlide);
  r.read("pauseEnemyWhenLifesCount", f.pauseEnemyWhenLifesCount);
  r.read("isKinematic", f.isKinematic);
  r.read("canShot", f.canShot);
  r.read("shotCount", f.shotCount);
  r.read("shotOnFrame", f.shotOnFrame);
  r.read("fallDownAfterDie", f.fallDownAfterDie);
  r.read("shotEveryLoopCount", f.shotEveryLoopCount);
  r.read("spawnBulletAtPosition", f.spawnBulletAtPosition);
  r.read("walkSprites", f.walkSprites);
  r.read("dieSprites", f.dieSprites);
  r.read("ShotSprites", f.ShotSprites);
  r.read("BulletPrefab", f.BulletPrefab);
  r.read("slideVelocity", f.slideVelocity);
  r.read("increaseLifeTime", f.increaseLifeTime);
  r.finish();
}

// Reads on top of what b already holds. A slot that gives only "offset" keeps its kind's size and
// mass, and the range checks below see the combined values.
void readBody(const json& j, EnemyTemplateData::Body& b, const std::string& where) {
  EnemyKindFields r(&j, where, "body.");
  r.read("size", b.size);
  r.read("offset", b.offset);
  r.read("mass", b.mass);
  r.read("sprite", b.sprite);
  r.finish();
  if (b.mass <= 0) fail(where, "field \"body.mass\" must be above 0");
  if (b.size.x <= 0 || b.size.y <= 0) fail(where, "field \"body.size\" must be positive");
}

// Returns a reference into j, not a copy. The loops that take begin() from here and end() from
// j.at(key) depend on that, as both iterators must belong to the same object.
const json& object(const json& j, const char* key, const std::string& where) {
  const json& v = j.at(key);
  if (!v.is_object()) fail(where, "\"" + std::string(key) + "\" must be an object");
  return v;
}

// Both callers test contains first, so an optional key may be absent there; once present, it has
// to be a string.
std::string text(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) fail(where, "field \"" + std::string(key) + "\" is missing");
  if (!it->is_string()) fail(where, "field \"" + std::string(key) + "\" must be a text");
  return it->get<std::string>();
}

// "behaviours": {"EnemyChain": {...fields...}, ...}; fields of a slot go over those of the kind.
void readBehaviours(const json& j, std::vector<EnemyTemplateData::Behaviour>& out, const std::string& where) {
  if (!j.is_object()) fail(where, "\"behaviours\" must be an object: behaviour name -> its fields");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const EnemyKind* kind = findEnemyKind(it.key());
    if (!kind) fail(where, "unknown behaviour \"" + it.key() + "\" (not in EnemyKindList.h)");
    if (!it->is_object()) fail(where, "behaviour \"" + it.key() + "\": its fields must be an object");
    // A name already in the list came from the kind, so its fields are merged; a new name is
    // appended as the slot's own addition.
    auto found = std::find_if(out.begin(), out.end(), [&](auto& b) { return b.name == it.key(); });
    if (found == out.end()) {
      out.push_back({it.key(), std::make_shared<const json>(*it)});
    } else {
      // Merge into a copy: the pointer is shared with the kind's base and with other slots copied
      // from it, so changing the object in place would leak one slot's values into the rest. With
      // kind {"a":1,"b":2} and slot {"b":5}, this slot gets {"a":1,"b":5} and the others keep b at
      // 2.
      json merged = *found->fields;
      for (auto f = it->begin(); f != it->end(); ++f) merged[f.key()] = *f;
      found->fields = std::make_shared<const json>(std::move(merged));
    }
  }
}

// Checks each behaviour's fields and puts the behaviours in the kind table's order.
void settleBehaviours(std::vector<EnemyTemplateData::Behaviour>& list, const std::string& where) {
  for (const auto& b : list) {
    EnemyKindFields r(b.fields.get(), where, "behaviours." + b.name + ".");
    // The lookup needs no null test, because readBehaviours has already refused names that are not
    // in the kind table.
    findEnemyKind(b.name)->check(r);
  }
  // A name's rank is its index in the kind table, so the order of keys in the JSON has no effect
  // on the order in which behaviours are added to the entity.
  auto rank = [](const std::string& name) {
    const auto& kinds = enemyKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i].name == name) return i;
    return kinds.size();
  };
  std::stable_sort(list.begin(), list.end(), [&](auto& a, auto& b) { return rank(a.name) < rank(b.name); });
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// Fills in the slot's art, e.g. "x_{art}_0" with art "ice" becomes "x_ice_0". Names without the
// placeholder stay as they are, so art is required only when some sprite uses it. The list holds
// pointers into e, so its sprite lists must not be resized while the loop runs.
void wear(EnemyTemplateData::Enemy& e, const std::string& art, const std::string& where) {
  std::vector<std::string*> names = {&e.body.sprite};
  for (auto* list : {&e.fields.walkSprites, &e.fields.dieSprites, &e.fields.ShotSprites})
    for (std::string& name : *list) names.push_back(&name);
  for (std::string* name : names) {
    if (name->find("{art}") == std::string::npos) continue;
    if (art.empty()) fail(where, "sprite \"" + *name + "\" needs the slot's \"art\"");
    replaceAll(*name, "{art}", art);
  }
}

EnemyTemplateData::MapKind readMapRow(const json& j, const std::string& where, std::string& name) {
  if (!j.is_object()) fail(where, "\"map\" must be an object");
  const std::string& w = where;
  EnemyKindFields r(&j, w, "map.");
  EnemyTemplateData::MapKind row;
  std::vector<std::string> worlds;
  r.read("kind", name);
  r.read("points", row.points);
  r.read("any", row.any);
  r.read("worlds", worlds);
  if (j.contains("byNumber")) {
    for (auto it = object(j, "byNumber", w).begin(); it != j.at("byNumber").end(); ++it) {
      if (!it->is_string()) fail(w, "field \"map.byNumber." + it.key() + "\" must be a text (a slot)");
      row.byNumber[it.key()] = it->get<std::string>();
    }
  }
  // Lets these keys pass finish() although r never reads them: "why" is ignored, and the byNumber
  // loop fills its own map.
  r.allow("why");
  r.allow("byNumber");  // read above
  r.finish();
  if (name.empty()) fail(w, "field \"map.kind\" (the map's name for the kind) is missing");
  if (!j.contains("points")) fail(w, "field \"map.points\" is missing");
  // Each filled source counts as 1: "any" together with "worlds" gives 2 and none gives 0, and
  // both are refused. This keeps the choice of a slot unambiguous.
  const int ways = !row.any.empty() + !worlds.empty() + !row.byNumber.empty();
  if (ways != 1)
    fail(w, "\"map\" needs exactly one of \"any\" (a slot), \"worlds\" (four slots) or \"byNumber\"");
  if (!worlds.empty()) {
    if (worlds.size() != 4) fail(w, "field \"map.worlds\" must list four slots, one per world");
    for (size_t i = 0; i < 4; ++i) row.worlds[i] = worlds[i];
  }
  return row;
}

void readFile(const std::string& fileName, const json& j, EnemyTemplateData& d) {
  // The kind is named by the file alone: "snail.json" gives "snail".
  const std::string kind = std::filesystem::path(fileName).stem().string();
  const std::string file = "enemies/" + fileName;
  const std::string where = file + ": kind \"" + kind + "\"";
  if (!j.is_object()) fail(where, "the file must hold one object");
  // An unlisted key is an error, so a misspelt section stops the load instead of being silently
  // skipped.
  static const char* const kKeys[] = {"why", "map", "body", "fields", "behaviours", "standIn", "slots"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
      fail(where, "unknown key \"" + it.key() + "\"");

  if (j.contains("map")) {
    std::string name;
    EnemyTemplateData::MapKind row = readMapRow(j.at("map"), where, name);
    row.file = file;
    // d already holds the rows of the files read before, so a clash across files is caught here
    // and the message names the earlier file.
    if (d.mapKinds.count(name))
      fail(where, "the map kind \"" + name + "\" is also in " + d.mapKinds[name].file);
    d.mapKinds[name] = std::move(row);
  }
  EnemyTemplateData::Enemy base;
  base.kind = kind;
  base.file = file;
  if (j.contains("body")) readBody(j.at("body"), base.body, where);
  if (j.contains("fields")) readBaseFields(j.at("fields"), base.fields, where);
  if (j.contains("behaviours")) readBehaviours(j.at("behaviours"), base.behaviours, where);
  if (j.contains("standIn")) base.standIn = text(j, "standIn", where);
  // Without slots the file contributes at most its map row; base is dropped.
  if (!j.contains("slots")) return;
  for (auto it = object(j, "slots", where).begin(); it != j.at("slots").end(); ++it) {
    const std::string w = where + " slot \"" + it.key() + "\"";
    if (!it->is_object()) fail(w, "must be an object");
    // Slot names are shared by all files, not just unique within a kind.
    if (d.slots.count(it.key())) fail(w, "is also defined in " + d.slots[it.key()].file);
    static const char* const kSlotKeys[] = {"art", "body", "fields", "behaviours", "why"};
    for (auto k = it->begin(); k != it->end(); ++k)
      if (std::find(std::begin(kSlotKeys), std::end(kSlotKeys), k.key()) == std::end(kSlotKeys))
        fail(w, "unknown key \"" + k.key() + "\"");
    EnemyTemplateData::Enemy e = base;
    // A slot's own values go over the kind's: read the kind's again, then the slot's on top.
    if (it->contains("fields")) {
      // Example: kind {"lifes":2,"canShot":true} and slot {"lifes":3} merge to lifes 3 with
      // canShot true. The fields are reset to their defaults before the merged object is read.
      json merged = j.value("fields", json::object());
      for (auto f = it->at("fields").begin(); f != it->at("fields").end(); ++f) merged[f.key()] = *f;
      e.fields = {};
      readBaseFields(merged, e.fields, w);
    }
    if (it->contains("body")) readBody(it->at("body"), e.body, w);  // key by key over the kind's
    if (it->contains("behaviours")) readBehaviours(it->at("behaviours"), e.behaviours, w);
    // Runs after the merge, so the checks see the final fields, and also for slots that only
    // inherit the kind's behaviours.
    settleBehaviours(e.behaviours, w);
    wear(e, it->contains("art") ? text(*it, "art", w) : std::string(), w);
    d.slots[it.key()] = std::move(e);
  }
}

}  // namespace

bool EnemyTemplateData::parse(const std::string& fileName, const std::string& text, EnemyTemplateData& into,
                              std::string& error) {
  // Work on a copy so that a file failing halfway leaves `into` as it was.
  EnemyTemplateData d = into;
  try {
    readFile(fileName, json::parse(text), d);
  } catch (const json::parse_error& e) {
    error = "enemies/" + fileName + ": cannot parse: " + e.what();
    return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  into = std::move(d);
  return true;
}

// Returns the first broken link only. It cannot run per file, since a bullet's slot may be defined
// in a file that sorts later.
std::string EnemyTemplateData::checkLinks(const EnemyTemplateData& data) {
  auto needs = [&](const std::string& slot, const std::string& who) -> std::string {
    if (slot.empty() || data.slots.count(slot)) return "";
    return who + ": slot \"" + slot + "\" has no template in any file";
  };
  for (const auto& [name, row] : data.mapKinds) {
    const std::string who = row.file + ": map kind \"" + name + "\"";
    // Unused choices leave empty strings here, which needs() passes over.
    std::vector<std::string> used = {row.any};
    used.insert(used.end(), row.worlds.begin(), row.worlds.end());
    for (const auto& [n, slot] : row.byNumber) used.push_back(slot);
    for (const std::string& slot : used)
      if (std::string e = needs(slot, who); !e.empty()) return e;
  }
  for (const auto& [slot, e] : data.slots)
    if (std::string err = needs(e.fields.BulletPrefab, e.file + ": slot \"" + slot + "\" BulletPrefab");
        !err.empty())
      return err;
  return "";
}

bool EnemyTemplateData::readFolder(const std::string& dir, EnemyTemplateData& out, std::string& error) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // A folder that cannot be opened yields an empty loop with ec set, so this test tells it apart
  // from a folder without JSON files.
  if (ec) {
    error = "cannot read the folder " + dir + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting makes the first reported error the same on every
  // machine.
  std::sort(files.begin(), files.end());
  EnemyTemplateData d;
  for (const auto& path : files) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
      error = "enemies/" + path.filename().string() + ": cannot be read";
      return false;
    }
    if (!parse(path.filename().string(), text.str(), d, error)) return false;
  }
  // Also true when files were read but none of them defines a slot.
  if (d.slots.empty()) {
    error = "no enemy template files in " + dir;
    return false;
  }
  error = checkLinks(d);
  if (!error.empty()) return false;
  // Assigned only after every check, so on failure `out` keeps its old content.
  out = std::move(d);
  return true;
}

namespace {
// A function-local static, so the content root is asked for on the first call and not during
// program start-up.
std::string& folder() {
  static std::string dir = eng::ContentRoot::templates() + "/enemies";
  return dir;
}
struct Shipped {
  EnemyTemplateData data;
  std::string error;
};
// The static's initialiser runs once, even with several threads calling, and a failed load is kept
// too: it is neither retried nor logged again.
const Shipped& shippedFiles() {
  static const Shipped s = [] {
    Shipped out;
    if (!EnemyTemplateData::readFolder(folder(), out.data, out.error))
      eng::logLine("enemy templates: " + out.error + "; no level can be built until it is fixed");
    return out;
  }();
  return s;
}
}  // namespace

// Has no effect once the files are loaded, and shippedError() triggers that load just as shipped()
// does.
void EnemyTemplateData::useFolder(const std::string& dir) { folder() = dir; }

const EnemyTemplateData& EnemyTemplateData::shipped() { return shippedFiles().data; }
const std::string& EnemyTemplateData::shippedError() { return shippedFiles().error; }

}  // namespace game
