#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// Runs each physics step after the player's own rules and before the world's step, so it sees the
// speed the rules asked for.
struct PreStepProbe : eng::Behaviour {
  std::vector<float> vx;
  game::PlayerController* player = nullptr;
  void FixedUpdate() override {
    if (player && player->rigid) vx.push_back(player->rigid->velocity().x);
  }
};

class PlayerWalk : public PlayerFixture {
 protected:
  void walkRight() { press(SDL_SCANCODE_RIGHT); }
  void stopWalking() { release(SDL_SCANCODE_RIGHT); }
};

TEST_F(PlayerWalk, WalksAtWalkingSpeedAndRunsAtRunningSpeedAcrossGroundSeams) {
  start();
  settle();
  walkRight();
  frames(30);
  EXPECT_TRUE(player().walkActivated);
  EXPECT_GT(body().velocity().x, 10.0f);  // 11, less one step of drag
  press(SDL_SCANCODE_Z);
  frames(1);
  EXPECT_EQ(player().moveVelocity, player().moveVelocityFast);
  // Thirty one-unit boxes later the player is still on the ground and has never hopped at a seam.
  const float y0 = pos().y;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    ASSERT_GT(player().feetContact, 0) << "frame " << i << " at x " << pos().x;
    ASSERT_NEAR(pos().y, y0, 0.01f) << "frame " << i;
  }
  EXPECT_GT(pos().x, 30.0f);
}

TEST_F(PlayerWalk, TurningRules) {
  start();
  settle();
  // Pressing the walk key of the current direction again changes nothing.
  walkRight();
  frames(10);
  const int frame = player().currentFrame;
  player().StartWalk(false);  // a restarted walk would step the cycle at once
  EXPECT_EQ(player().currentFrame, frame);
  EXPECT_TRUE(player().walkRight);
  EXPECT_FALSE(player().isFlipped());
  // The opposite key turns a moving player.
  press(SDL_SCANCODE_LEFT);
  frames(5);
  EXPECT_FALSE(player().walkRight);
  EXPECT_TRUE(player().isFlipped());
  EXPECT_LT(body().velocity().x, 0.0f);
}

TEST_F(PlayerWalk, ReleasingOneArrowStopsTheWalkWhileTheOtherIsHeld) {
  start();
  settle();
  walkRight();
  frames(10);
  press(SDL_SCANCODE_LEFT);  // turns
  frames(5);
  ASSERT_FALSE(player().walkRight);
  stopWalking();  // releases handled before presses, and any arrow's release stops the walk
  frames(2);
  EXPECT_FALSE(player().walkActivated);
  EXPECT_EQ(body().velocity().x, 0.0f);
  release(SDL_SCANCODE_LEFT);
  frames(1);
}

TEST_F(PlayerWalk, AgainstAWallTheTurnIsIgnoredAndTheStuckWalkPushKeepsFacingTheWall) {
  extraContent = [](eng::Scene& s) { ground(s, {8, 2}, {1, 4}); };  // a wall from x = 7.5
  start();
  settle();
  auto* probe = scene().createEntity("probe")->addComponent<PreStepProbe>();
  probe->player = &player();
  scene().awaken(&probe->entity());
  walkRight();
  frames(60);
  EXPECT_NEAR(body().velocity().x, 0.0f, 0.01f);
  EXPECT_LT(pos().x, 7.5f);
  // Before every step the rules ask for full walking speed against the wall.
  ASSERT_GT(probe->vx.size(), 20u);
  for (size_t i = probe->vx.size() - 20; i < probe->vx.size(); ++i) EXPECT_EQ(probe->vx[i], 11.0f) << i;
  // With no speed there is nothing to turn from: the walk goes on, facing the wall.
  press(SDL_SCANCODE_LEFT);
  frames(10);
  EXPECT_TRUE(player().walkActivated);
  EXPECT_TRUE(player().walkRight);
  EXPECT_FALSE(player().isFlipped());
}

TEST_F(PlayerWalk, RunningOffAnEdgeGivesOneLiftWalkingOffGivesNone) {
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "walking");
    options.groundTo = 10;
    start();
    settle();
    if (running) press(SDL_SCANCODE_Z);
    walkRight();
    float firstAirborneVy = -1;
    int upwardSteps = 0;
    for (int i = 0; i < 120 && pos().y > -5; ++i) {
      frames(1);
      if (player().feetContact == 0 && firstAirborneVy < 0 && pos().x > 9)
        firstAirborneVy = body().velocity().y;
      if (player().feetContact == 0 && body().velocity().y > 0) ++upwardSteps;
    }
    if (running) {
      EXPECT_NEAR(firstAirborneVy, 3.8f, 0.01f);
      EXPECT_GT(upwardSteps, 0);
    } else {
      EXPECT_EQ(upwardSteps, 0);
    }
    release(SDL_SCANCODE_Z);
    stopWalking();
    frames(1);
  }
}

TEST_F(PlayerWalk, WalkCycleShowsFramesZeroToLMinusTwo) {
  start();
  settle();
  const auto& strip = player().walkFrames[0].array;
  ASSERT_EQ(strip.size(), 5u);
  walkRight();
  std::vector<int> shown;
  for (int i = 0; i < 150; ++i) {
    frames(1);
    const std::string& s = player().shownSprite();
    for (size_t k = 0; k < strip.size(); ++k)
      if (s == strip[k] && (shown.empty() || shown.back() != static_cast<int>(k)))
        shown.push_back(static_cast<int>(k));
  }
  ASSERT_GT(shown.size(), 8u);
  for (size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], (shown[k - 1] + 1) % 4) << k;
  EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{0, 1, 2, 3}));
  // One walk frame every 0.15 s: 150 frames of 1/60 s show about 16 of them.
  EXPECT_NEAR(static_cast<double>(shown.size()), 16.0, 2.0);
}

TEST_F(PlayerWalk, SquatOnlyAtRest) {
  start();
  settle();
  const std::string squat = player().squatFrames[0].array[0];
  const std::string idle = player().idleFrames[0].array[0];
  press(SDL_SCANCODE_DOWN);
  frames(1);
  EXPECT_EQ(player().shownSprite(), squat);
  release(SDL_SCANCODE_DOWN);
  frames(1);
  EXPECT_EQ(player().shownSprite(), idle);  // the release calls CancelWalk
  // Walking: no squat.
  walkRight();
  frames(10);
  press(SDL_SCANCODE_DOWN);
  frames(1);
  EXPECT_NE(player().shownSprite(), squat);
  release(SDL_SCANCODE_DOWN);
  frames(2);
  // Drifting up in a jump (vertical speed only): no squat either.
  press(SDL_SCANCODE_SPACE);
  frames(3);
  ASSERT_EQ(body().velocity().x, 0.0f);
  ASSERT_NE(body().velocity().y, 0.0f);
  player().Squat();
  EXPECT_NE(player().shownSprite(), squat);
}

TEST_F(PlayerWalk, FallingOutKillsEvenWithTheStarButNotDuringPipeTravel) {
  options.groundTo = 8;
  hub.checkpointPosition = {3, 2};
  start();
  settle();
  player().StartProtectedByStar(0);
  walkRight();
  until([&] { return player().isDead; }, 300);
  ASSERT_TRUE(player().isDead);
  EXPECT_LE(pos().y, -14.0f);
  EXPECT_EQ(player().lifes, 0);
  EXPECT_EQ(hub.posreplay, (eng::Vec3{3, 2, 0}));
  EXPECT_TRUE(hub.replaybuygem);
  // The death routine took the fall's mark back at once.
  EXPECT_EQ(eng::SettingsStore::instance().getInt("DieWater"), 0);
  EXPECT_EQ(eng::SettingsStore::instance().getString("PLAYER_STATE"), "");

  // A scripted move (pipe travel) may take the player below the level.
  start();
  settle();
  player().isEnteringBonus = true;
  player().entity().setPosition({4, -20, 0});
  frames(10);
  EXPECT_FALSE(player().isDead);
}

TEST_F(PlayerWalk, LeftScrollLimitOnlyMovesRightAndTheWallFollowsIt) {
  start();
  settle();
  const float half = hub.cameraWidth * 0.5f;
  ASSERT_TRUE(player().cameraCollider);
  press(SDL_SCANCODE_Z);
  walkRight();
  until([&] { return pos().x > half + 10; });
  stopWalking();
  frames(3);  // the limit follows the position of the step before
  const float limit = hub.mapBoundsMin;
  EXPECT_NEAR(limit, pos().x - half, 0.5f);
  EXPECT_FLOAT_EQ(player().cameraCollider->position().x, limit);
  // Walking back: the limit stays, and the wall stops the player half a screen behind.
  press(SDL_SCANCODE_LEFT);
  frames(120);
  EXPECT_FLOAT_EQ(hub.mapBoundsMin, limit);
  EXPECT_GE(pos().x, limit);
  EXPECT_LT(pos().x, limit + 1.0f);
}

}  // namespace
