#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/SwimBubble.h"
#include "game/templates/BlockTemplateData.h"
#include "game/templates/BlockTemplates.h"
#include "game/templates/LevelTemplates.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::BonusLevelType;

// The main course lies left of x = 100 (ground from -2 to 80), the bonus area from 100 to 140 with
// ground of its own; the player lands in it at (110, 3) and comes back up a pipe at (20, 0).
class BonusTravel : public PlayerFixture {
 protected:
  static constexpr float kAreaStart = 100, kAreaEnd = 140;
  static constexpr eng::Vec2 kFall{110, 3}, kSpawn{20, 0};

  BonusLevelType kind = BonusLevelType::Underground;
  bool enter = true, exit = false;  // markers under the spawn point
  eng::Entity* baloon = nullptr;
  eng::Vec2 baloonAt{0, 0};  // where a balloon hangs, when set
  eng::Vec2 cloudsExitAt{0, 0};

  void SetUp() override {
    // The level's own templates first: the player fixture then puts the real player over the stand-in.
    game::registerLevelTemplates(engine.templates());
    game::registerBlockTemplates(engine.templates(), game::BlockTemplateData::shipped());
    PlayerFixture::SetUp();
    options.follow = true;
    options.mapWidth = kAreaEnd;
    extraContent = [this](eng::Scene& s) { build(s); };
  }

  void TearDown() override {
    PlayerFixture::TearDown();
    hub.bonusAreaPlayable = false;  // the hub outlives the test
  }

  void build(eng::Scene& s) {
    hub.bonusMapPosition = kAreaStart;
    hub.mapBoundsMax = kAreaStart;
    hub.mapWidth = kAreaEnd;
    hub.BonusLevelType = kind;
    hub.bonusFallPosition = kFall;
    hub.bonusSpawnPosition = kSpawn;
    hub.bonusCloudsSpawn = {30, 4};
    hub.bonusAreaPlayable = true;
    for (float x = kAreaStart; x < kAreaEnd; x += 1) ground(s, {x + 0.5f, -0.5f}, {1, 1});
    if (auto* bg = eng::Camera2D::main()->entity().getComponent<game::GameBackground>()) {
      bg->bonus1 = {"bg_under_near", "bg_under_far"};
      bg->bonus2 = {"bg_clouds_near", "bg_clouds_far"};
    }
    const eng::Vec2 at = options.spawn;
    if (enter) s.instantiate("bonusEnterPrefab", {at.x + 0.3f, at.y, 0});
    if (exit) s.instantiate("bonusExitPrefab", {at.x - 0.3f, at.y, 0});
    if (baloonAt.x != 0) {
      baloon = s.createEntity("Baloon");
      baloon->tag = "BonusBaloon";
      baloon->setPosition({baloonAt.x, baloonAt.y, 0});
      auto* box = baloon->addComponent<eng::BoxCollider>();
      box->setSize({0.9f, 1.2f});
      box->setTrigger(true);
      s.awaken(baloon);
    }
    if (cloudsExitAt.x != 0) s.instantiate("bonusCloudsExitPrefab", {cloudsExitAt.x, cloudsExitAt.y, 0});
  }

  game::GameBackground& background() {
    return *eng::Camera2D::main()->entity().getComponent<game::GameBackground>();
  }
  eng::SpriteRenderer& look() { return *player().render; }
  std::vector<eng::Entity*> bubbles() {
    std::vector<eng::Entity*> out;
    scene().forEachEntity([&](eng::Entity& e) {
      if (e.getComponent<game::SwimBubble>()) out.push_back(&e);
    });
    return out;
  }
  bool inBonusArea() { return pos().x > kAreaStart && !player().isEnteringBonus; }

  // Settles on the markers and squats (the down key, as a player would).
  void squat() {
    settle();
    press(SDL_SCANCODE_DOWN);
    frames(1);
  }
};

TEST_F(BonusTravel, SquattingAtRestSinksIntoThePipeBehindTheSceneryAndLandsInTheArea) {
  start();
  squat();
  ASSERT_TRUE(player().isEnteringBonus);
  // Centred on the pipe's marker, protected, solid collider off, drawn behind every tile layer.
  EXPECT_FLOAT_EQ(pos().x, options.spawn.x + 0.3f);
  EXPECT_TRUE(player().isProtected);
  EXPECT_FALSE(player().coll->enabled());
  EXPECT_EQ(look().sortingLayer, eng::SortingLayers::Default);
  EXPECT_EQ(look().sortingOrder, -1000);
  // Input is ignored on the way down, which takes 1.5 s and goes 4 units deep.
  press(SDL_SCANCODE_RIGHT);
  runFor(0.75);
  EXPECT_NEAR(pos().y, -2, 0.1f);
  EXPECT_FLOAT_EQ(pos().x, options.spawn.x + 0.3f);
  const int took = until([&] { return inBonusArea(); }, 60);
  ASSERT_GE(took, 0);
  EXPECT_NEAR(pos().x, kFall.x, 0.01f);
  EXPECT_LE(pos().y, kFall.y);
  EXPECT_FALSE(player().isProtected);
  EXPECT_TRUE(player().coll->enabled());
  EXPECT_EQ(look().sortingLayer, eng::SortingLayers::Player);
  EXPECT_NE(look().sortingOrder, -1000);
  EXPECT_FLOAT_EQ(hub.mapBoundsMin, kAreaStart + 2);
  EXPECT_FLOAT_EQ(hub.mapBoundsMax, kAreaEnd);
  EXPECT_FALSE(player().isSwimming);
  // It falls onto the area's floor and walks there; the view shows the area with its own pictures.
  release(SDL_SCANCODE_RIGHT);
  frames(2);
  settle();
  EXPECT_NEAR(pos().y, 0, 0.05f);
  EXPECT_EQ(background().back1, "bg_under_near");
  frames(2);
  EXPECT_GE(eng::Camera2D::main()->entity().position().x, kAreaStart + 2);
}

TEST_F(BonusTravel, SquattingWhileMovingEvenSlowlyDoesNothing) {
  start();
  settle();
  for (const eng::Vec2 drift : {eng::Vec2{0.05f, 0}, eng::Vec2{-0.5f, 0}}) {
    body().setVelocity(drift);
    press(SDL_SCANCODE_DOWN);
    frames(1);
    release(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(player().isEnteringBonus) << drift.x << ", " << drift.y;
    frames(30);
    settle();
  }
  // Walking across the pipe with the down key going down on the way.
  press(SDL_SCANCODE_LEFT);
  frames(3);
  press(SDL_SCANCODE_DOWN);
  frames(60);
  EXPECT_FALSE(player().isEnteringBonus);
  EXPECT_LT(pos().x, kAreaStart);
}

TEST_F(BonusTravel, OnAnEntranceAndAnExitAtOnceTheEntranceWins) {
  exit = true;
  start();
  squat();
  ASSERT_TRUE(player().isEnteringBonus);
  EXPECT_FLOAT_EQ(pos().x, options.spawn.x + 0.3f);  // the entrance's x
  ASSERT_GE(until([&] { return !player().isEnteringBonus; }, 120), 0);
  EXPECT_NEAR(pos().x, kFall.x, 0.01f);
  EXPECT_FALSE(player().exitedBonus);
}

TEST_F(BonusTravel, TheExitPipeBringsThePlayerUpThePipeOfTheCourseAndTheLeftLimitRestarts) {
  // A spawn pipe far enough along for the limit to ratchet at once, and one near the course's start.
  struct Case {
    eng::Vec2 spawn;
    float limitAfterFirstStep;
  };
  for (const Case c : {Case{{40, 0}, 0}, Case{{8, 0}, 0}}) {
    SCOPED_TRACE(c.spawn.x);
    TearDown();
    SetUp();
    enter = false;
    exit = true;
    options.spawn = {kAreaStart + 20, 0};
    start();
    hub.bonusSpawnPosition = c.spawn;
    hub.mapBoundsMin = kAreaStart + 8;  // as if it had walked on in the area
    squat();
    ASSERT_TRUE(player().isEnteringBonus);
    ASSERT_GE(until([&] { return pos().x < kAreaStart; }, 100), 0);
    // Back in the main course, four units down in the pipe, and rising.
    EXPECT_FLOAT_EQ(pos().x, c.spawn.x);
    EXPECT_NEAR(pos().y, c.spawn.y - 4, 0.1f);
    EXPECT_TRUE(player().exitedBonus);
    EXPECT_FLOAT_EQ(hub.mapBoundsMax, kAreaStart);
    // The limit restarts at 0 and the next physics step ratchets it to half a view behind.
    EXPECT_FLOAT_EQ(hub.mapBoundsMin, 0);
    frames(1);
    const float h = hub.cameraWidth * 0.5f;
    EXPECT_FLOAT_EQ(hub.mapBoundsMin, c.spawn.x > h ? c.spawn.x - h : 0);
    EXPECT_EQ(look().sortingOrder, -1000);
    EXPECT_FALSE(player().coll->enabled());
    ASSERT_GE(until([&] { return !player().isEnteringBonus; }, 100), 0);
    EXPECT_NEAR(pos().y, c.spawn.y + 0.04f, 0.01f);
    EXPECT_TRUE(player().coll->enabled());
    EXPECT_FALSE(player().isProtected);
    EXPECT_EQ(look().sortingLayer, eng::SortingLayers::Player);
    // Control is back: it walks off the pipe.
    press(SDL_SCANCODE_RIGHT);
    frames(20);
    EXPECT_GT(pos().x, c.spawn.x + 2);
    // The camera's left-edge wall follows the limit, not where the area left it.
    EXPECT_LT(player().cameraCollider->position().x, pos().x);
  }
}

TEST_F(BonusTravel, StarPowerEndingOnTheWayDownNeitherStopsTheRideNorUnprotectsIt) {
  start();
  settle();
  player().StartProtectedByStar(0);
  squat();
  ASSERT_TRUE(player().isEnteringBonus);
  runFor(0.5);
  player().DisableProtectedByStar();
  EXPECT_TRUE(player().isProtected);
  ASSERT_GE(until([&] { return inBonusArea(); }, 100), 0);
  EXPECT_NEAR(pos().x, kFall.x, 0.01f);
  EXPECT_FALSE(player().isProtected);
}

TEST_F(BonusTravel, TheWaterAreaSwimsAtEightUntilTheFeetFirstTouchGroundThenAtFive) {
  kind = BonusLevelType::Water;
  start();
  squat();
  ASSERT_GE(until([&] { return inBonusArea(); }, 120), 0);
  ASSERT_TRUE(player().isSwimming);
  EXPECT_FLOAT_EQ(player().moveVelocity, 8);
  press(SDL_SCANCODE_RIGHT);
  runFor(0.2);
  EXPECT_FLOAT_EQ(body().velocity().x, 8);
  // Sinking slowly without the extra fall speed of land, the swim strokes on show.
  EXPECT_NE(player().shownSprite().find("swim"), std::string::npos) << player().shownSprite();
  ASSERT_GE(until([&] { return player().feetContact > 0; }, 300), 0);
  EXPECT_FLOAT_EQ(player().moveVelocity, 5);
  // Walking on along the floor over the seams of its ground boxes keeps the floor's speed.
  frames(30);
  EXPECT_FLOAT_EQ(player().moveVelocity, 5);
  EXPECT_NEAR(body().velocity().x, 5, 0.3f);  // less one step of drag
  // Running is not for water.
  press(SDL_SCANCODE_Z);
  frames(2);
  EXPECT_FLOAT_EQ(player().moveVelocity, 5);
}

TEST_F(BonusTravel, SwimStrokesRiseAtSeventeenFallWithoutExtraSpeedAndReleaseABubble) {
  kind = BonusLevelType::Water;
  start();
  squat();
  ASSERT_GE(until([&] { return inBonusArea(); }, 120), 0);
  settle();
  ASSERT_GT(player().feetContact, 0);
  const size_t before = bubbles().size();
  const eng::Vec3 from = pos();
  press(SDL_SCANCODE_SPACE);
  frames(1);
  release(SDL_SCANCODE_SPACE);
  // The stroke: 17 up, a bubble ahead of the face, 1.4 up.
  EXPECT_GT(body().velocity().y, 15.0f);
  const auto made = bubbles();
  ASSERT_EQ(made.size(), before + 1);
  EXPECT_NEAR(made.back()->position().x, from.x + 1, 0.3f);
  // Falling back, the speed grows by gravity alone (30 units/s² at a third of land's scale), never
  // by the 1.5 per step a jump on land adds.
  ASSERT_GE(until([&] { return body().velocity().y < -0.5f; }, 200), 0);
  float last = body().velocity().y, peak = pos().y;
  for (int i = 0; i < 20 && player().feetContact == 0; ++i) {
    frames(1);
    const float vy = body().velocity().y;
    EXPECT_GT(vy - last, -1.0f) << "frame " << i;
    last = vy;
  }
  // A stroke in mid-water is allowed and lifts again.
  press(SDL_SCANCODE_SPACE);
  frames(1);
  release(SDL_SCANCODE_SPACE);
  EXPECT_GT(body().velocity().y, 15.0f);
  frames(30);
  EXPECT_GT(pos().y, peak - 1);
  // The bubble rises at 10 units a second and is gone at the top of the level.
  ASSERT_GE(until([&] { return bubbles().size() == before; }, 300), 0);
}

TEST_F(BonusTravel, ABalloonCarriesASmallOrABigPlayerHangingBelowItUpToTheClouds) {
  struct Case {
    int lifes;
    eng::Vec2 hang;
  };
  for (const Case c : {Case{1, {-0.9f, -2.48f}}, Case{2, {-1.16f, -2.8f}}}) {
    SCOPED_TRACE(c.lifes);
    TearDown();
    SetUp();
    kind = BonusLevelType::Clouds;
    enter = false;
    baloonAt = {options.spawn.x + 1.2f, 0.5f};  // low enough to walk into
    start();
    if (c.lifes == 2) player().IncreaseLifeTo(2);
    frames(30);
    settle();
    press(SDL_SCANCODE_RIGHT);
    ASSERT_GE(until([&] { return player().isEnteringBonus; }, 60), 0);
    frames(1);
    const eng::Vec3 b = baloon->position();
    const eng::Vec3 p = pos();
    EXPECT_NEAR(p.x - b.x, c.hang.x, 0.02f);
    EXPECT_NEAR(p.y - b.y, c.hang.y, 0.02f);
    EXPECT_FALSE(player().isFlipped());
    // Both rise for 2 s, the player to y = 14, keeping the gap.
    runFor(1.0);
    EXPECT_NEAR(baloon->position().y - pos().y, -c.hang.y, 0.02f);
    EXPECT_NEAR(pos().x - baloon->position().x, c.hang.x, 0.02f);
    ASSERT_GE(until([&] { return inBonusArea(); }, 120), 0);
    EXPECT_NEAR(pos().x, kFall.x, 0.01f);
    EXPECT_TRUE(body().isDynamic());
    frames(2);
    EXPECT_EQ(background().back1, "bg_clouds_near");
  }
}

TEST_F(BonusTravel, TheCloudsExitDropsThePlayerBackOntoTheCourseAtOnce) {
  enter = false;
  options.spawn = {kAreaStart + 10, 0};
  cloudsExitAt = {kAreaStart + 12, 1.5f};
  start();
  background().setBonusBackground(BonusLevelType::Clouds);
  hub.mapBoundsMin = kAreaStart + 2;
  hub.mapBoundsMax = kAreaEnd;
  settle();
  press(SDL_SCANCODE_RIGHT);
  ASSERT_GE(until([&] { return pos().x < kAreaStart; }, 120), 0);
  EXPECT_FLOAT_EQ(pos().x, 30);
  EXPECT_FLOAT_EQ(pos().y, 4);
  EXPECT_TRUE(player().exitedBonus);
  EXPECT_FALSE(player().walkActivated);
  EXPECT_FLOAT_EQ(hub.mapBoundsMax, kAreaStart);
  EXPECT_TRUE(player().coll->enabled());
  EXPECT_FALSE(player().isEnteringBonus);
  // It drops from there onto the course, with the course's pictures back.
  release(SDL_SCANCODE_RIGHT);
  frames(2);
  settle();
  EXPECT_NEAR(pos().y, 0, 0.05f);
  EXPECT_EQ(background().back1, "bg_w1_near");
}

}  // namespace
