/*
 * Checks the starting values of the process-wide GameManager and what Reset() clears. Every test
 * in the process shares that one object, so the first test holds only if nothing has changed it
 * before, and running the tests in another order would break it.
 */
#include <gtest/gtest.h>

#include "game/level/GameManager.h"

namespace {

using game::GameManager;

// The hub lives for the whole process, so this first test sees its initial values.
TEST(GameManagerHub, FirstInstanceHasTheInitialValuesAndIsTheSameObjectAfterwards) {
  GameManager& g = GameManager::Instance();
  EXPECT_EQ(g.CurrentLevel, 80);
  EXPECT_EQ(g.gems, 10);
  EXPECT_EQ(g.gemloss, 300);
  EXPECT_TRUE(g.canSlideWorlds);
  EXPECT_TRUE(g.firstStart);
  EXPECT_FALSE(g.gameStarted || g.checkpointReached || g.replaybuygem);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.maxScore, 0);
  EXPECT_EQ(g.mapBoundsMax, 0);
  EXPECT_FALSE(g.player);
  EXPECT_EQ(g.BonusLevelType, game::BonusLevelType::Underground);
  // The write is read back through a second Instance() call, which shows that both give one
  // object. The value stays for later tests.
  g.CurrentLevel = 12;
  EXPECT_EQ(&GameManager::Instance(), &g);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 12);
}

TEST(GameManagerHub, ResetTouchesOnlyItsFourFields) {
  GameManager& g = GameManager::Instance();
  // Each field gets a value other than its initial one, so a field that Reset() clears can be told
  // from one it keeps.
  g.gameStarted = true;
  g.mapBoundsMin = 33;
  g.score = 1200;
  g.checkpointReached = true;
  g.CurrentLevel = 7;
  g.scoreCheckpoint = 900;
  g.checkpointPosition = {4, 5};
  g.maxScore = 3300;
  g.posreplay = {1, 2, 0};
  g.replaybuygem = true;
  g.mapBoundsMax = 150;
  g.Reset();
  EXPECT_FALSE(g.gameStarted);
  EXPECT_EQ(g.mapBoundsMin, 0);
  EXPECT_EQ(g.score, 0);
  EXPECT_FALSE(g.checkpointReached);
  EXPECT_EQ(g.CurrentLevel, 7);
  EXPECT_EQ(g.scoreCheckpoint, 900);
  EXPECT_EQ(g.checkpointPosition, (eng::Vec2{4, 5}));
  EXPECT_EQ(g.maxScore, 3300);
  EXPECT_EQ(g.posreplay, (eng::Vec3{1, 2, 0}));
  EXPECT_TRUE(g.replaybuygem);
  EXPECT_EQ(g.mapBoundsMax, 150);
}

}  // namespace
