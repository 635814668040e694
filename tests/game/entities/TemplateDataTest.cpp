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
  EXPECT_EQ(turtle.pauseEnemyWhenLifesCount, 1);
  EXPECT_EQ(turtle.dieSprites.size(), 1u) << "one shell sprite, shown when it pulls in";
  EXPECT_FALSE(s.at("hedgehogPrefab_Map4").fields.isKillableByStomp);
  const auto& crab = s.at("crabPrefab").fields;
  EXPECT_GT(crab.lifes, 1);
  EXPECT_TRUE(crab.animateWhenDecreaseLife);
  const auto& snowman = s.at("cannonPrefab").fields;
  EXPECT_TRUE(snowman.canShot);
  EXPECT_GE(snowman.shotEveryLoopCount, 1);
  ASSERT_EQ(s.count(snowman.BulletPrefab), 1u) << "its bullet is a template too";
  EXPECT_TRUE(s.at(snowman.BulletPrefab).cannonBall);
  const auto& snail = s.at("snailPrefab_Map1").fields;
  EXPECT_TRUE(snail.isKillableByStomp && !snail.canSlide && !snail.canShot && snail.lifes == 1);
  EXPECT_EQ(snail.walkSprites[0], "enemy_snail_w1_walk_0") << "the slot's art fills {art}";
}

TEST(EnemyData, FaultsInTheFileAreNamed) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"{", "parse"},
      {R"({"kinds": {}})", "\"slots\""},
      {R"({"kinds": {"a": {"fields": {"movementVelocty": 1}}}, "slots": {}})", "movementVelocty"},
      {R"({"kinds": {"a": {"fields": {"lifes": "two"}}}, "slots": {}})", "kinds.a.fields.lifes"},
      {R"({"kinds": {}, "slots": {"x": {"kind": "dragon"}}})", "dragon"},
      {R"({"kinds": {"a": {"body": {"mass": 0}}}, "slots": {}})", "mass"},
  };
  for (const Case& c : cases) {
    EnemyTemplateData d;
    std::string error;
    EXPECT_FALSE(EnemyTemplateData::parse(c.text, d, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(BlockData, AFileWithoutItsItemsIsRefused) {
  BlockTemplateData d;
  std::string error;
  EXPECT_FALSE(BlockTemplateData::parse(R"({"bonusBlocks": {}})", d, error));
  EXPECT_FALSE(error.empty());
}

TEST(TemplateSprites, EverySpriteTheFilesNameIsInTheAtlas) {
  eng::SpriteAtlas& atlas = eng::SpriteAtlas::instance();
  ASSERT_TRUE(atlas.load(HOPLANDS_BUILT_ASSETS "/art")) << atlas.error();
  std::vector<std::string> names;
  for (const auto& [slot, e] : EnemyTemplateData::shipped().slots) {
    for (const auto* list : {&e.fields.walkSprites, &e.fields.dieSprites, &e.fields.ShotSprites})
      names.insert(names.end(), list->begin(), list->end());
    if (!e.body.sprite.empty()) names.push_back(e.body.sprite);
  }
  const BlockTemplateData& b = BlockTemplateData::shipped();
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
  for (const std::string& n : names) EXPECT_TRUE(atlas.has(n)) << n;
}

}  // namespace
