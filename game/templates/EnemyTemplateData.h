#pragma once
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/entities/enemies/EnemyControllerFields.h"

namespace game {

// The enemies and bosses of game/templates/enemies/<kind>.json, one file per kind: the kind's row
// of the builder's enemy table (map name, points, slot per world), its body, its
// EnemyControllerFields, its kind behaviours, and per template slot the art it wears ("{art}" in
// sprite names becomes the slot's art). README.md beside the kind behaviours describes the file.
struct EnemyTemplateData {
  struct Body {
    eng::Vec2 size{0.9f, 0.9f};
    eng::Vec2 offset{0, 0.45f};
    float mass = 1;
    // Shown from creation; empty: the first walk sprite.
    std::string sprite;
  };
  struct Behaviour {
    std::string name;                              // a name of the kind table (EnemyKinds.h)
    std::shared_ptr<const nlohmann::json> fields;  // its "behaviourFields"; null for none
  };
  // What one template slot builds.
  struct Enemy {
    std::string kind;  // the file's name without ".json"
    std::string file;  // "enemies/<kind>.json", for messages
    Body body;
    EnemyControllerFields fields;
    std::vector<Behaviour> behaviours;  // in the order of the kind table
    // Not empty: the kind's behaviour is not written yet and the slot builds a stand-in that never
    // moves; the text says what is missing.
    std::string standIn;
  };
  // One row of the builder's enemy table (map layer "enemies", property "1").
  struct MapKind {
    std::string file;
    int points = 0;
    std::string any;                    // the slot at every level, when set
    std::array<std::string, 4> worlds;  // else the slot of world 1..4
    // Else (bosses) the slot by property "2": "1" -> "boss1Prefab" ...
    std::map<std::string, std::string> byNumber;
  };

  std::map<std::string, Enemy> slots;       // slot name -> template
  std::map<std::string, MapKind> mapKinds;  // map kind name -> row

  // Adds one kind's file (its name, e.g. "snail.json", and text). False with `error` naming the
  // file, the kind and the field.
  static bool parse(const std::string& fileName, const std::string& text, EnemyTemplateData& into,
                    std::string& error);
  // After every file: each slot a row or a bullet names has a template. "" when all is well.
  static std::string checkLinks(const EnemyTemplateData& data);
  // Every *.json of a folder, in name order, then checkLinks.
  static bool readFolder(const std::string& dir, EnemyTemplateData& out, std::string& error);

  // The shipped files, read once. When they are broken the data is empty and shippedError() says
  // why (also logged once); the builder then refuses to build a level.
  static const EnemyTemplateData& shipped();
  // Reads the files of `dir` in place of the shipped ones (a designer's trial copy); only before
  // the first shipped().
  static void useFolder(const std::string& dir);
  static const std::string& shippedError();
};

}  // namespace game
