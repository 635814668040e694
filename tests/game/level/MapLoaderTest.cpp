/*
 * Checks how a level is built from a small tile map: the layers a test lists become map text, a
 * scene with one MapLoader is loaded over it, and after one frame the test reads the loader's
 * created counts and loadError, the scene's entities and the fields of GameManager. Map rows count
 * downwards and world y upwards, so with the camera size of 7 set here an object at row 10 lands
 * at y = 7 - 10 = -3. GameManager and SettingsStore are shared by the whole process, so SetUp
 * prepares them before a test, while a second build() inside one test sees what the first left
 * behind. Several tests depend on that carry-over.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tiled/TmxReader.h"
#include "game/entities/Block_Bonus.h"
#include "game/entities/Block_Bonus_Hidden.h"
#include "game/entities/DestroyBlock.h"
#include "game/entities/MovingPlatformHorizontal.h"
#include "game/entities/PhysicsColliderObject.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/GameManager.h"
#include "game/level/LevelSlots.h"
#include "game/level/MapLoader.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/level/MapFixture.h"

namespace game {
namespace {

// Every slot builds a bare entity named after the slot, carrying the behaviour the builder writes to.
void registerBareSlots(eng::TemplateRegistry& reg) {
  // The branches are tried in order and decide by the slot's name. A name containing "Block" stops
  // at the first branch even when no inner test matches it, so it can never fall through to the
  // enemy branch.
  for (const std::string& slot : LevelSlots::allSlots()) {
    // The slot is captured by value because the builder runs later, when a level is built, long
    // after the loop's reference has moved on.
    reg.add(slot, [slot](eng::Scene& s) {
      eng::Entity* e = s.createEntity(slot);
      if (slot.find("Block") != std::string::npos) {
        if (slot.rfind("bonusBlock", 0) == 0) e->addComponent<Block_Bonus>();
        if (slot == "hiddenBlockPrefab") e->addComponent<Block_Bonus_Hidden>();
        if (slot.rfind("destroyBlock", 0) == 0) e->addComponent<DestroyBlock>();
      } else if (slot == "physicsPrefab") {
        e->addComponent<eng::BoxCollider>();
        auto* pco = e->addComponent<PhysicsColliderObject>();
        // Both markers are children of the ground entity and are reachable through these pointers,
        // which is how the ground test finds where the loader put them.
        pco->leftEnemyObstacle = s.createEntity("left", e);
        pco->rightEnemyObstacle = s.createEntity("right", e);
      } else if (slot == "horizontalPlatofrmPrefab") {
        e->addComponent<MovingPlatformHorizontal>();
      } else if (slot.find("Prefab") != std::string::npos && slot.rfind("player", 0) != 0 &&
                 slot.find("Platofrm") == std::string::npos && slot.rfind("bonus", 0) != 0) {
        // This branch takes what the exclusions leave, so a name such as coinPrefab passes it as
        // well as the enemies. The offset of 0.25 is not zero on purpose of the check: an enemy on
        // row 11 must end at 7 - 11 + 0.25 = -3.75, which differs from the plain -4.
        e->addComponent<EnemyControllerBase>()->adjustYPos = 0.25f;
      }
      return e;
    });
  }
}

// Gives a test its own engine with the bare templates registered, so it sees what the loader
// itself writes and not what real prefabs would bring along.
class MapLoaderTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  // Set by the scene's builder inside build(), so it is null until the first build and then points
  // at the loader of the newest scene.
  MapLoader* loader = nullptr;

  void SetUp() override {
    eng::SettingsStore::open("");
    GameManager::Instance().Reset();
    // The continue test leaves this flag true. Clearing it here makes the next test start its
    // player at the map's own start point.
    GameManager::Instance().replaybuygem = false;
    registerBareSlots(engine.templates());
  }

  // Builds `layers` as the map of `level` and returns the loader after the scene's first frame.
  MapLoader& build(int level, const std::vector<MapLayer>& layers, int width = 200) {
    // The file is named after the running test, which keeps tests apart. Several builds in one
    // test use the same name, which works because the scene is loaded straight after the map is
    // written.
    const std::string path =
        writeMap(::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".tmx"),
                 tmxText(width, 14, layers));
    // The level number must be set before the scene loads, since the loader's choices follow it:
    // level 1 gives turtlePrefab_Map1, level 21 gives snailPrefab_Map2.
    GameManager::Instance().CurrentLevel = level;
    // Path and level are captured by value because the builder runs from loadSceneNow(). A test
    // that builds twice registers "level" again and relies on the newest builder being the one
    // that runs.
    engine.registerScene("level", [this, path, level](eng::Scene& s) {
      loader = s.createEntity("MapLoader")->addComponent<MapLoader>();
      // Maps is indexed by level - 1 and holds at least one entry. For level 5 there are five
      // entries and the last gets the path; for level 0 there is one entry without a path, so the
      // loader has nothing to load.
      loader->Maps.assign(static_cast<size_t>(std::max(level, 1)), "");
      if (level >= 1) loader->Maps[static_cast<size_t>(level - 1)] = path;
      loader->MapsPath = std::filesystem::path(path).parent_path().string();
      // This is the 7 in the expected heights below: world y is 7 minus the object's row.
      loader->cameraSize = 7;
    });
    engine.loadSceneNow("level");
    engine.frame(1.0 / 60);
    return *loader;
  }
  // Collects the entities of that name in the scene's own iteration order. The block test indexes
  // the result and so depends on that order matching the order of objects in the map.
  std::vector<eng::Entity*> all(const std::string& name) {
    std::vector<eng::Entity*> out;
    engine.scene()->forEachEntity([&](eng::Entity& e) {
      if (e.name == name) out.push_back(&e);
    });
    return out;
  }
};

// Starts the player at world (3, -3). Nearly every map here includes this layer because the loader
// refuses a map without a player start.
const MapLayer kPlayer{"player", {{3, 10, 0, 0, {}}}};

// A point object without width or height. The property names are "1" and "2", and their meaning
// depends on the layer: a kind for enemies, a sprite number and then a bonus for destroyable
// blocks.
MapObject at(float x, float y, std::vector<std::pair<std::string, std::string>> props = {}) {
  return {x, y, 0, 0, std::move(props)};
}

// The maximum score is summed while the level is built. With coins at 50, as in the test that
// hands in a map directly, the ten coins give 500 of the 3300, and the turtles and the finish
// share the other 2800.
TEST_F(MapLoaderTest, ReferenceScoreOfFinishCoinsAndTurtles) {
  std::vector<MapObject> coins, turtles;
  for (int i = 0; i < 10; ++i) coins.push_back(at(10.0f + i, 8));
  for (int i = 0; i < 3; ++i) turtles.push_back(at(20.0f + i * 4, 11, {{"1", "turtle"}}));
  MapLoader& m = build(1, {kPlayer, {"coins", coins}, {"enemies", turtles}, {"finish", {at(180, 11)}}});
  EXPECT_EQ(m.loadError, "");
  EXPECT_EQ(GameManager::Instance().maxScore, 3300);
  EXPECT_EQ(m.created["coinPrefab"], 10);
  EXPECT_EQ(m.created["turtlePrefab_Map1"], 3);
  // Finish: only the object's x is used.
  eng::Entity* finish = engine.scene()->find("levelFinishPrefab");
  ASSERT_NE(finish, nullptr);
  EXPECT_FLOAT_EQ(finish->position().x, 180);
  // Row 11 would give 7 - 11 = -4 by the usual conversion, so 0.8 can only be a fixed height.
  EXPECT_FLOAT_EQ(finish->position().y, 0.8f);
}

// Level 21 is the first of world 2, which is why the snail must come from the template ending in
// _Map2.
TEST_F(MapLoaderTest, EnemiesStandAtTheirPointRaisedByAdjustYPosAtThePlayersDepth) {
  MapLoader& m =
      build(21, {kPlayer, {"enemies", {at(30, 11, {{"1", "snail"}}), at(40, 11, {{"1", "bee"}})}}});
  EXPECT_EQ(m.created["snailPrefab_Map2"], 1);
  eng::Entity* snail = engine.scene()->find("snailPrefab_Map2");
  ASSERT_NE(snail, nullptr);
  EXPECT_FLOAT_EQ(snail->position().x, 30);
  EXPECT_FLOAT_EQ(snail->position().y, 7 - 11 + 0.25f);
  // The depth is compared with the player's own z and not with a number, so the check still holds
  // if the player's depth changes.
  EXPECT_FLOAT_EQ(snail->position().z, GameManager::Instance().player->position().z);
}

// Level 85 lies beyond the four worlds, so a kind with one template per world has none to use,
// while the bee's template carries no world suffix and is still found. The score counts what the
// map lists and not what was created, so the snail adds its 100 either way.
TEST_F(MapLoaderTest, OutsideTheWorldsOnlyAnyLevelKindsAreCreatedButAllScore) {
  MapLoader& m = build(85, {kPlayer,
                            {"enemies",
                             {at(30, 11, {{"1", "snail"}}), at(40, 11, {{"1", "bee"}}),
                              at(50, 11, {{"1", "skeleton"}, {"2", "9"}})}}});
  // Asks with count() because reading through operator[] would insert an entry of zero for the
  // missing name.
  EXPECT_EQ(m.created.count("snailPrefab_Map1"), 0u);
  EXPECT_EQ(m.created["beePrefab"], 1);
  EXPECT_EQ(GameManager::Instance().maxScore, 100 + 100 + 7000);
}

// In the destroyable layer property "1" is the sprite number and "2" an optional bonus. The first
// brick has "2" and "coin", giving sprite 2 and a coin, while the last has no second property and
// so holds nothing.
TEST_F(MapLoaderTest, BlocksGetTheirBonusAndPoints) {
  MapLoader& m = build(5, {kPlayer,
                           {"bonus_blocks", {at(10, 8, {{"1", "star"}}), at(11, 8, {{"1", "nothing"}})}},
                           {"hidden_blocks", {at(12, 8, {{"1", "mush"}})}},
                           {"destroyable_blocks",
                            {at(13, 8, {{"1", "2"}, {"2", "coin"}}),
                             at(14, 8, {{"1", "1"}, {"2", "unknown"}}), at(15, 8, {{"1", "0"}})}}});
  EXPECT_EQ(m.created["bonusBlockPrefab"], 2);
  // The six blocks together are worth 850.
  EXPECT_EQ(GameManager::Instance().maxScore, 250 + 100 + 500);
  auto bonus = all("bonusBlockPrefab");
  ASSERT_EQ(bonus.size(), 2u);
  EXPECT_EQ(bonus[0]->getComponent<Block_Bonus>()->type, BonusType::Star);
  EXPECT_EQ(engine.scene()->find("hiddenBlockPrefab")->getComponent<Block_Bonus_Hidden>()->type,
            BonusType::Mushroom);
  auto bricks = all("destroyBlockPrefab_Map1");
  ASSERT_EQ(bricks.size(), 3u);
  const DestroyBlock* b0 = bricks[0]->getComponent<DestroyBlock>();
  EXPECT_EQ(b0->spriteType, 2);
  EXPECT_TRUE(b0->hasBonus);
  EXPECT_EQ(b0->type, BonusType::Coin);
  // An unknown bonus still marks the brick as holding one, keeping the template's type.
  EXPECT_TRUE(bricks[1]->getComponent<DestroyBlock>()->hasBonus);
  // What decides is whether property "2" is present, not whether its value is known: the second
  // brick's "unknown" counts as a bonus, the third brick's lack of one does not.
  EXPECT_FALSE(bricks[2]->getComponent<DestroyBlock>()->hasBonus);
}

// The markers stand half a unit outside the box's two upper corners, one at each end of the
// ground.
TEST_F(MapLoaderTest, GroundBoxesCoverTheirRectangleAndPlaceTheObstacleMarkers) {
  // A 10-wide box whose top-left corner is at world (20, -3).
  MapLoader& m = build(1, {kPlayer, {"physics", {{20, 10, 10, 2, {}}}}});
  EXPECT_EQ(m.created["physicsPrefab"], 1);
  eng::Entity* ground = engine.scene()->find("physicsPrefab");
  ASSERT_NE(ground, nullptr);
  const auto* box = ground->getComponent<eng::BoxCollider>();
  EXPECT_FLOAT_EQ(box->size().x, 10);
  EXPECT_FLOAT_EQ(box->size().y, 2);
  // The entity sits at the top-left corner, so the collider is moved to the rectangle's centre:
  // half the width to the right, 10 / 2 = 5, and half the height down, -2 / 2 = -1.
  EXPECT_FLOAT_EQ(box->offset().x, 5);
  EXPECT_FLOAT_EQ(box->offset().y, -1);
  const auto* pco = ground->getComponent<PhysicsColliderObject>();
  // The left edge is x = 20 and the right edge 20 + 10 = 30, so the markers are at 19.5 and 30.5.
  // Their height is the top edge plus a half, -3 + 0.5 = -2.5.
  EXPECT_FLOAT_EQ(pco->leftEnemyObstacle->position().x, 19.5f);
  EXPECT_FLOAT_EQ(pco->leftEnemyObstacle->position().y, -2.5f);
  EXPECT_FLOAT_EQ(pco->rightEnemyObstacle->position().x, 30.5f);
  EXPECT_FLOAT_EQ(pco->rightEnemyObstacle->position().y, -2.5f);
}

// The marker "isHiddenBonus" splits the map: scrolling ends where the bonus area begins. The
// marker kind "whatever" is not known and must not disturb the others.
TEST_F(MapLoaderTest, HiddenBonusMarkersSetTheAreaAndTheScrollLimit) {
  MapLoader& m =
      build(3, {kPlayer,
                {"hidden_bonus_level",
                 {at(150, 0, {{"1", "isHiddenBonus"}, {"2", "water"}}), at(60, 10, {{"1", "enter"}}),
                  at(155, 2, {{"1", "fall"}}), at(190, 10, {{"1", "exit"}}), at(70, 9, {{"1", "spawn"}}),
                  at(160, 3, {{"1", "clouds_finish"}}), at(1, 1, {{"1", "whatever"}})}}});
  const GameManager& g = GameManager::Instance();
  // The limit and the area's start are both the marker's x of 150, while mapWidth keeps the full
  // 200.
  EXPECT_FLOAT_EQ(g.mapBoundsMax, 150);
  EXPECT_FLOAT_EQ(g.bonusMapPosition, 150);
  EXPECT_FLOAT_EQ(g.mapWidth, 200);
  EXPECT_EQ(g.BonusLevelType, BonusLevelType::Water);
  EXPECT_FLOAT_EQ(g.bonusFallPosition.x, 155);
  EXPECT_FLOAT_EQ(g.bonusFallPosition.y, 5);
  // Row 9 becomes 7 - 9 = -2, and the "fall" marker on row 2 becomes 5 in the same way.
  EXPECT_FLOAT_EQ(g.bonusSpawnPosition.y, -2);
  EXPECT_FLOAT_EQ(g.bonusCloudsSpawn.x, 160);
  EXPECT_EQ(m.created["bonusEnterPrefab"], 1);
  EXPECT_EQ(m.created["bonusExitPrefab"], 1);
}

// Bonus-area fields are written only by a map that defines them; the next maps keep them.
TEST_F(MapLoaderTest, CloudMarkersAndWhatTheNextMapsKeep) {
  MapLoader& m = build(4, {kPlayer,
                           {"hidden_bonus_level",
                            {at(150, 0, {{"1", "isHiddenBonus"}, {"2", "cloud"}}),
                             at(152, 1, {{"1", "clouds_enter"}}),
                             {170, 4, 3, 2, {{"1", "clouds_exit"}}},
                             at(175, 6, {{"1", "clouds_finish"}})}}});
  GameManager& g = GameManager::Instance();
  EXPECT_EQ(g.BonusLevelType, BonusLevelType::Clouds);
  // In a cloud area the fall position comes from "clouds_enter": row 1 gives 7 - 1 = 6. The
  // "clouds_finish" marker on row 6 gives the spawn height of 1.
  EXPECT_EQ(g.bonusFallPosition, (eng::Vec2{152, 6}));
  EXPECT_EQ(g.bonusCloudsSpawn, (eng::Vec2{175, 1}));
  EXPECT_EQ(m.created["bonusCloudsExitPrefab"], 1);
  const auto* exitBox = engine.scene()->find("bonusCloudsExitPrefab")->getComponent<eng::BoxCollider>();
  // The bare template for this slot carries no collider, so finding one proves that the loader
  // added it. Its offset again centres it on the rectangle, (3 / 2, -2 / 2).
  ASSERT_NE(exitBox, nullptr);
  EXPECT_EQ(exitBox->size(), (eng::Vec2{3, 2}));
  EXPECT_EQ(exitBox->offset(), (eng::Vec2{1.5f, -1}));

  // An unknown area kind leaves the kind; markers without "isHiddenBonus" mean no bonus area, so
  // the scroll limit is the map's width and not what the last map left.
  g.mapBoundsMax = 123;
  // The kind "isHidden" is only close to the real marker name and must not count as one. The
  // planted 123 equals neither the map's width nor the earlier limit of 150, so a value that was
  // never rewritten would show.
  build(5, {kPlayer, {"hidden_bonus_level", {at(80, 3, {{"1", "spawn"}}), at(90, 0, {{"1", "isHidden"}})}}});
  EXPECT_EQ(g.BonusLevelType, BonusLevelType::Clouds);
  EXPECT_FLOAT_EQ(g.mapBoundsMax, 200);
  EXPECT_EQ(g.bonusSpawnPosition, (eng::Vec2{80, 4}));
  // The marker's position and its kind are handled separately: "sky" leaves the type at Clouds,
  // yet the area's start moves to 140.
  build(6, {kPlayer, {"hidden_bonus_level", {at(140, 0, {{"1", "isHiddenBonus"}, {"2", "sky"}})}}});
  EXPECT_EQ(g.BonusLevelType, BonusLevelType::Clouds);
  EXPECT_FLOAT_EQ(g.bonusMapPosition, 140);

  // A map without the layer: the scroll limit is its width, the area fields stay.
  build(7, {kPlayer}, 180);
  // This width differs from the usual 200, so a limit left by an earlier map cannot pass for the
  // right answer.
  EXPECT_FLOAT_EQ(g.mapBoundsMax, 180);
  EXPECT_FLOAT_EQ(g.mapWidth, 180);
  EXPECT_FLOAT_EQ(g.bonusMapPosition, 140);
  EXPECT_EQ(g.bonusFallPosition, (eng::Vec2{152, 6}));
  EXPECT_EQ(g.bonusSpawnPosition, (eng::Vec2{80, 4}));
  build(8, {kPlayer, {"hidden_bonus_level", {at(100, 0, {{"1", "isHiddenBonus"}, {"2", "under"}})}}});
  // After two maps that left the type alone, a known kind must still replace it.
  EXPECT_EQ(g.BonusLevelType, BonusLevelType::Underground);
}

// The map reader's completion call may hand over a map of its own: it is kept and built from.
TEST_F(MapLoaderTest, AMapHandedInDirectlyIsKeptAndBuilt) {
  // The first build supplies a running scene and a loader. Its map is unloaded before the second
  // one is handed over, so what is checked afterwards comes from the second map.
  MapLoader& m = build(1, {kPlayer});
  m.UnloadCurrentMap();
  const eng::TmxLoadResult r = eng::TmxReader::loadFromText(
      tmxText(90, 14, {kPlayer, {"bonus_blocks", {at(10, 8, {{"1", "diamond"}})}}, {"coins", {at(12, 8)}}}),
      m.MapsPath);
  ASSERT_TRUE(r.ok()) << r.error;
  m.OnMapLoaded(*r.map);
  ASSERT_TRUE(m.TiledMap.has_value());
  EXPECT_EQ(m.TiledMap->width, 90);
  EXPECT_EQ(m.created["bonusBlockPrefab"], 1);
  EXPECT_EQ(GameManager::Instance().maxScore, 350 + 50);
  ASSERT_TRUE(GameManager::Instance().player);
  EXPECT_FLOAT_EQ(GameManager::Instance().player->position().x, 3);
  // The new width of 90 has to replace the limit of 200 that the first map set.
  EXPECT_FLOAT_EQ(GameManager::Instance().mapBoundsMax, 90);
}

TEST_F(MapLoaderTest, WithoutABonusAreaTheScrollLimitIsTheMapWidth) {
  build(3, {kPlayer}, 120);
  EXPECT_FLOAT_EQ(GameManager::Instance().mapBoundsMax, 120);
}

// The distance is written with spaces around it, so " 7 " must be read as 7. The vertical platform
// is given no property and is still created.
TEST_F(MapLoaderTest, HorizontalPlatformTakesItsDistance) {
  build(2,
        {kPlayer, {"platform_horizontal", {at(10, 5, {{"1", " 7 "}})}}, {"platform_vertical", {at(12, 5)}}});
  eng::Entity* p = engine.scene()->find("horizontalPlatofrmPrefab");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getComponent<MovingPlatformHorizontal>()->distance, 7);
  EXPECT_NE(engine.scene()->find("verticalPlatofrmPrefab"), nullptr);
}

// The stored skin number becomes part of the template's name, 3 giving playerPrefabbuy3.
TEST_F(MapLoaderTest, PlayerSkinPicksTheTemplateAndAContinueKeepsItAtTheReplayPosition) {
  eng::SettingsStore::instance().setInt("player", 3);
  MapLoader& m = build(1, {kPlayer});
  EXPECT_EQ(m.created["playerPrefabbuy3"], 1);
  EXPECT_EQ(GameManager::Instance().player->name, "playerPrefabbuy3");
  EXPECT_FLOAT_EQ(GameManager::Instance().player->position().y, -3);

  // With this flag set the player appears at posreplay, here (44, 2), and not at the map's start
  // of (3, -3). The skin is still taken from the settings, so the default template must stay
  // unused.
  GameManager::Instance().replaybuygem = true;
  GameManager::Instance().posreplay = {44, 2, 0};
  MapLoader& again = build(1, {kPlayer});
  EXPECT_EQ(again.created["playerPrefabbuy3"], 1);
  EXPECT_EQ(again.created["playerPrefab"], 0);
  EXPECT_FLOAT_EQ(GameManager::Instance().player->position().x, 44);
  EXPECT_FLOAT_EQ(GameManager::Instance().player->position().y, 2);
}

// A saved skin number that is no skin plays the default character, with one log line, and the
// saved choice is left as it was.
TEST_F(MapLoaderTest, AStoredSkinOutOfRangePlaysTheDefaultCharacter) {
  // Two of the values lie above the range and one below it.
  for (int stored : {8, -1, 1000}) {
    SCOPED_TRACE(stored);
    eng::SettingsStore::instance().setInt("player", stored);
    // A new capture for each value, opened before the build, so the count of one covers this build
    // alone.
    LogCapture log;
    MapLoader& m = build(1, {kPlayer, {"coins", {at(5, 5)}}});
    EXPECT_EQ(m.loadError, "");
    EXPECT_EQ(m.created["playerPrefab"], 1);
    EXPECT_EQ(m.created["coinPrefab"], 1);
    EXPECT_EQ(log.count("stored skin " + std::to_string(stored) + " is not a skin"), 1);
    EXPECT_EQ(eng::SettingsStore::instance().getInt("player"), stored);
  }
}

// A distance that cannot be travelled: one log line naming the object, the platform stands still
// and the rest of the level is built.
TEST_F(MapLoaderTest, AHorizontalPlatformWithoutAUsableDistanceStandsStillAndTheLevelPlays) {
  struct Case {
    const char* written;  // nullptr: no property at all
    const char* logged;
  };
  // One row for a missing property, two for text that is not a whole number, and two for whole
  // numbers that are not positive.
  const Case cases[] = {{nullptr, "is missing"},
                        {"1.5", "\"1.5\" is not a whole number"},
                        {"ten", "\"ten\" is not a whole number"},
                        {"0", "distance 0 is not above 0"},
                        {"-4", "distance -4 is not above 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    std::vector<std::pair<std::string, std::string>> props;
    // Leaves the property out altogether for the null row, which is a different case from an empty
    // value.
    if (c.written) props.push_back({"1", c.written});
    LogCapture log;
    MapLoader& m = build(1, {kPlayer, {"coins", {at(4, 5)}}, {"platform_horizontal", {at(5, 5, props)}}});
    EXPECT_EQ(m.loadError, "");
    EXPECT_EQ(m.created["coinPrefab"], 1);
    eng::Entity* p = engine.scene()->find("horizontalPlatofrmPrefab");
    ASSERT_NE(p, nullptr);
    // A distance of 0 is how a platform that stands still is represented, whichever reason led to
    // it.
    EXPECT_EQ(p->getComponent<MovingPlatformHorizontal>()->distance, 0);
    EXPECT_EQ(log.count("horizontal platform object"), 1);
    EXPECT_EQ(log.count(c.logged), 1);
  }
}

// A map the builder cannot build around leaves the level empty with the reason, and nothing saved
// is touched.
TEST_F(MapLoaderTest, MalformedMapsLeaveTheLevelEmptyWithAReason) {
  // The name only labels a failure. The reason is a part of the expected loadError and not the
  // whole text.
  struct Case {
    const char* name;
    std::vector<MapLayer> layers;
    int skin;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"brick", {kPlayer, {"destroyable_blocks", {at(5, 5, {{"1", "two"}})}}}, 0, "not a decimal integer"},
      {"noplayer", {{"coins", {at(5, 5)}}}, 0, "no player start"},
      {"emptyplayer", {{"player", {}}, {"coins", {at(5, 5)}}}, 0, "no player start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::SettingsStore::instance().setInt("player", c.skin);
    // An arbitrary balance, so that a failed load which resets or rewrites the player's savings
    // would be noticed.
    eng::SettingsStore::instance().setInt("COINS", 77);
    MapLoader& m = build(1, c.layers);
    EXPECT_NE(m.loadError.find(c.reason), std::string::npos) << m.loadError;
    EXPECT_TRUE(m.created.empty());
    // The two maps without a player start do list a coin, so its absence shows that the map was
    // refused before anything was placed.
    EXPECT_EQ(engine.scene()->find("coinPrefab"), nullptr);
    EXPECT_EQ(eng::SettingsStore::instance().getInt("COINS"), 77);
  }
}

// For level 0 build() enters no path in Maps, so the layers passed here are written to a file that
// the loader is never pointed at.
TEST_F(MapLoaderTest, ALevelWithoutAMapStaysEmpty) {
  MapLoader& m = build(0, {kPlayer});
  EXPECT_NE(m.loadError.find("no map for level 0"), std::string::npos);
}

}  // namespace
}  // namespace game
