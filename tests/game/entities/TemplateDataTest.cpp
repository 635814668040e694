// The template data files: what each enemy kind is, faults in the files, and that every sprite
// they name is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "game/templates/BlockTemplateData.h"
#include "game/templates/EnemyTemplateData.h"

namespace {

using game::BlockTemplateData;
using game::EnemyTemplateData;

// Shipped template data is queried for the slots, fields and sprites the game relies on, and small
// JSON texts are parsed to see that faults are refused with a useful message. parse adds one
// file's slots and map kinds to the object it is given, so the single-file faults each take a
// fresh object while the test across files keeps filling the same one. checkLinks then looks
// through the collected set for slot names that nothing defines, and returns an empty text when
// all are found. The sprite test gathers names from the enemy and block data and looks each one up
// in the loaded atlas.
TEST(EnemyData, EveryWorldVariantOfTheBaseWalkersHasATemplate) {
  const EnemyTemplateData& d = EnemyTemplateData::shipped();
  for (const char* slot :
       {"snailPrefab_Map1", "snailPrefab_Map2", "turtlePrefab_Map1", "turtlePrefab_Map2", "turtlePrefab_Map4",
        "mushroomPrefab_Map2", "mushroomPrefab_Map4", "hedgehogPrefab", "hedgehogPrefab_Map3",
        "hedgehogPrefab_Map4", "crabPrefab", "cannonPrefab"})
    EXPECT_EQ(d.slots.count(slot), 1u) << slot;
}

TEST(EnemyData, EachKindHasItsCharacter) {
  const auto& s = EnemyTemplateData::shipped().slots;
  const auto& turtle = s.at("turtlePrefab_Map2").fields;
  EXPECT_TRUE(turtle.canSlide);
  EXPECT_EQ(turtle.lifes, 2);
  // With 2 lives, the first one lost leaves 1, which is the count that pauses the turtle.
  EXPECT_EQ(turtle.pauseEnemyWhenLifesCount, 1);
  EXPECT_EQ(turtle.dieSprites.size(), 1u) << "one shell sprite, shown when it pulls in";
  EXPECT_FALSE(s.at("hedgehogPrefab_Map4").fields.isKillableByStomp);
  const auto& crab = s.at("crabPrefab").fields;
  EXPECT_GT(crab.lifes, 1);
  EXPECT_TRUE(crab.animateWhenDecreaseLife);
  const auto& snowman = s.at("cannonPrefab").fields;
  EXPECT_TRUE(snowman.canShot);
  EXPECT_GE(snowman.shotEveryLoopCount, 1);
  // BulletPrefab is itself a slot name. This has to be an ASSERT, since the at() calls below would
  // throw if the slot were absent.
  ASSERT_EQ(s.count(snowman.BulletPrefab), 1u) << "its bullet is a template too";
  ASSERT_EQ(s.at(snowman.BulletPrefab).behaviours.size(), 1u);
  EXPECT_EQ(s.at(snowman.BulletPrefab).behaviours[0].name, "EnemyCannonBall");
  const auto& snail = s.at("snailPrefab_Map1").fields;
  EXPECT_TRUE(snail.isKillableByStomp && !snail.canSlide && !snail.canShot && snail.lifes == 1);
  EXPECT_EQ(snail.walkSprites[0], "enemy_snail_w1_walk_0") << "the slot's art fills {art}";
}

// Each fault names the file, the kind (the file's name) and the field, so a designer finds it.
TEST(EnemyData, FaultsInAFileNameTheFileTheKindAndTheField) {
  // text is the whole content of a file, and mentions are the pieces that must all appear in the
  // error, in any order. The parser is given "walker.json", from which come both the path
  // "enemies/walker.json" and the kind "walker".
  struct Case {
    const char* text;
    std::vector<const char*> mentions;
  };
  // The cases go from text that is not JSON, through wrong types and unknown keys, to faults
  // inside a slot. Numbers are checked strictly: 1.5 is refused for lifes because it is not whole,
  // and a mass of 0 is refused although it is a number.
  const Case cases[] = {
      {"{", {"enemies/walker.json", "parse"}},
      {R"([1, 2])", {"enemies/walker.json", "one object"}},
      {R"({"fields": {"movementVelocty": 1}})", {"kind \"walker\"", "movementVelocty"}},
      {R"({"fields": {"lifes": "two"}})", {"kind \"walker\"", "\"lifes\"", "whole number"}},
      {R"({"fields": {"lifes": 1.5}})", {"\"lifes\"", "whole number"}},
      {R"({"fields": {"walkSprites": ["a", 3]}})", {"\"walkSprites\"", "list of texts"}},
      {R"({"fields": {"spawnBulletAtPosition": [1]}})", {"\"spawnBulletAtPosition\"", "pair"}},
      {R"({"body": {"mass": 0}})", {"kind \"walker\"", "\"body.mass\""}},
      {R"({"colour": "red"})", {"kind \"walker\"", "unknown key \"colour\""}},
      {R"({"map": {"points": 100, "any": "a"}})", {"\"map.kind\""}},
      {R"({"map": {"kind": "walker", "any": "a"}})", {"\"map.points\" is missing"}},
      {R"({"map": {"kind": "walker", "points": "lots", "any": "a"}})", {"\"map.points\"", "whole number"}},
      {R"({"map": {"kind": "walker", "points": 1, "worlds": ["a", "b"]}})", {"\"map.worlds\"", "four"}},
      {R"({"map": {"kind": "walker", "points": 1}})", {"\"map\"", "exactly one"}},
      {R"({"behaviours": {"EnemyDragon": {}}})", {"kind \"walker\"", "unknown behaviour \"EnemyDragon\""}},
      {R"({"behaviours": {"EnemyCannonBall": {"audioClp": "x"}}, "slots": {"s": {}}})",
       {"slot \"s\"", "unknown field \"behaviours.EnemyCannonBall.audioClp\""}},
      {R"({"behaviours": {"EnemyCannonBall": {"audioClip": 3}}, "slots": {"s": {}}})",
       {"\"behaviours.EnemyCannonBall.audioClip\"", "a text"}},
      {R"({"fields": {"walkSprites": ["{art}_walk"]}, "slots": {"s": {}}})", {"slot \"s\"", "\"art\""}},
      {R"({"slots": {"s": {"art": "x", "colour": 1}}})", {"slot \"s\"", "\"colour\""}},
      {R"({"slots": {"s": {"fields": {"lifes": true}}}})", {"slot \"s\"", "\"lifes\""}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so that the emptiness check below speaks of this file alone.
    EnemyTemplateData d;
    std::string error;
    EXPECT_FALSE(EnemyTemplateData::parse("walker.json", c.text, d, error)) << c.text;
    for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.text << " -> " << error;
    // This also holds when the fault sits inside a slot, after other parts of the file were read:
    // nothing half-read may stay behind.
    EXPECT_TRUE(d.slots.empty() && d.mapKinds.empty()) << "a refused file adds nothing: " << c.text;
  }
}

// The steps build on one another in the same object, so their order matters: each file is judged
// against those accepted before it.
TEST(EnemyData, FaultsBetweenFilesAreNamed) {
  EnemyTemplateData d;
  std::string error;
  ASSERT_TRUE(EnemyTemplateData::parse("a.json", R"({"map": {"kind": "a", "points": 1, "any": "aSlot"},
      "fields": {"BulletPrefab": "shot"}, "slots": {"aSlot": {}}})",
                                       d, error))
      << error;
  // A bullet without a template is not a parse error, because the file that defines it may come
  // later. Links can therefore only be checked once the files are in, and adding shot.json below
  // clears this one.
  EXPECT_NE(EnemyTemplateData::checkLinks(d).find("\"shot\""), std::string::npos)
      << "the bullet has no template";
  ASSERT_TRUE(EnemyTemplateData::parse("shot.json", R"({"slots": {"shot": {}}})", d, error)) << error;
  EXPECT_EQ(EnemyTemplateData::checkLinks(d), "");
  // Kind "a" is already taken by a.json, so the message must point to that earlier file. The same
  // rule holds for slot names, as c.json shows with "shot".
  EXPECT_FALSE(
      EnemyTemplateData::parse("b.json", R"({"map": {"kind": "a", "points": 1, "any": "aSlot"}})", d, error));
  EXPECT_NE(error.find("enemies/a.json"), std::string::npos) << "names the other file: " << error;
  EXPECT_FALSE(EnemyTemplateData::parse("c.json", R"({"slots": {"shot": {}}})", d, error));
  EXPECT_NE(error.find("enemies/shot.json"), std::string::npos) << error;
  // Three of the four worlds use aSlot, which exists; only the third names a slot that nothing
  // defines, so the link check must report dSlot together with the file that asked for it.
  ASSERT_TRUE(EnemyTemplateData::parse("d.json", R"({"map": {"kind": "d", "points": 1,
      "worlds": ["aSlot", "aSlot", "dSlot", "aSlot"]}})",
                                       d, error))
      << error;
  const std::string missing = EnemyTemplateData::checkLinks(d);
  EXPECT_NE(missing.find("enemies/d.json"), std::string::npos) << missing;
  EXPECT_NE(missing.find("\"dSlot\""), std::string::npos) << missing;
}

// The text is valid JSON with an empty bonusBlocks, so what gets it refused is the absence of the
// items, and a reason must be given.
TEST(BlockData, AFileWithoutItsItemsIsRefused) {
  BlockTemplateData d;
  std::string error;
  EXPECT_FALSE(BlockTemplateData::parse(R"({"bonusBlocks": {}})", d, error));
  EXPECT_FALSE(error.empty());
}

// Names are collected first and looked up in one pass at the end. A sprite used by several
// templates is simply looked up more than once. A new sprite field in the data has to be added to
// this collection, or its names go unchecked.
TEST(TemplateSprites, EverySpriteTheFilesNameIsInTheAtlas) {
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  ASSERT_TRUE(atlas.load(HOPLANDS_BUILT_ASSETS "/art")) << atlas.error();
  std::vector<std::string> names;
  for (const auto& [slot, e] : EnemyTemplateData::shipped().slots) {
    for (const auto* list : {&e.fields.walkSprites, &e.fields.dieSprites, &e.fields.ShotSprites})
      names.insert(names.end(), list->begin(), list->end());
    // An empty name means the body has no sprite of its own, so it is left out of the lookup.
    if (!e.body.sprite.empty()) names.push_back(e.body.sprite);
  }
  const BlockTemplateData& b = BlockTemplateData::shipped();
  // Without this, an empty item table would pass unnoticed, since its loop would add no names to
  // check.
  ASSERT_FALSE(b.items.empty());
  for (const auto& [slot, block] : b.bonusBlocks) {
    names.insert(names.end(), block.idle.frames.begin(), block.idle.frames.end());
    names.push_back(block.used);
  }
  for (const auto& [slot, brick] : b.bricks)
    for (const auto* list : {&brick.normal, &brick.used, &brick.pieces})
      names.insert(names.end(), list->begin(), list->end());
  for (const auto& [slot, frames] : b.crumbling) names.insert(names.end(), frames.begin(), frames.end());
  for (const auto& [item, anim] : b.items) names.insert(names.end(), anim.frames.begin(), anim.frames.end());
  names.insert(names.end(), b.trampoline.begin(), b.trampoline.end());
  names.insert(names.end(), b.hiddenReveal.frames.begin(), b.hiddenReveal.frames.end());
  names.push_back(b.hiddenUsed);
  names.push_back(b.bubble);
  // EXPECT instead of ASSERT, so that one run lists every sprite that is absent and not just the
  // first.
  for (const std::string& n : names) EXPECT_TRUE(atlas.has(n)) << n;
}

}  // namespace
