// Enemies walking: waiting for the view, the start delay, turning at walls, markers and each other.
#include <cmath>

#include "EntityFixture.h"

namespace {

using game::EnemyControllerBase;

// Runs snails, and the ground markers that turn them, through whole frames, and reads the outcome
// from the sign of the horizontal velocity: negative is left, positive is right. A snail moves
// only after it has started, so tests that measure a turn first wait for Started() or run long
// enough to cover it. Scenes are described in `content` before start(), and enemy pointers are
// filled in while the scene is built.
class EnemyWalk : public EntityFixture {};

TEST_F(EnemyWalk, WaitsUntilInViewThenStartsAfterItsDelayEvenIfTheViewMovesOn) {
  EnemyControllerBase* snail = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    // With the camera at 0 the snail is 30 units away, well beyond the 13.3 that count as in view,
    // so the 2 s delay must not begin yet.
    snail = enemyAt(s, "snailPrefab_Map1", 30, 0, [](EnemyControllerBase& e) { e.movemeneDelay = 2; });
  };
  start();
  runFor(1.0);
  EXPECT_FALSE(snail->Started());
  EXPECT_NEAR(snail->entity().position().x, 30, 1e-3);

  // 0.55 of the 24.2-unit view is 13.3: at 20 the camera sees the snail coming.
  moveCamera(20);
  frames(1);
  // One frame in view has to be enough: the view leaves again at once, and the delay must still
  // run out.
  moveCamera(0);
  const int waited = until([&] { return snail->Started(); }, 300);
  // Two seconds are 120 frames; the three frames of slack cover the rounding between frames and
  // physics steps.
  EXPECT_NEAR(waited * kFrame, 2.0, 3 * kFrame);
  frames(10);
  EXPECT_LT(vx(*snail), -1.9f) << "walks left at its speed";
  EXPECT_FALSE(snail->isPaused());
}

TEST_F(EnemyWalk, TurnsOnTheStepAfterAWallBlocksIt) {
  EnemyControllerBase* snail = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    wall(s, {5, 1.5f}, {1, 3});  // right face at x = 5.5
    snail = enemyAt(s, "snailPrefab_Map1", 8, 0);
  };
  start();
  ASSERT_GE(until([&] { return snail->Started(); }), 0);
  const float halfWidth = snail->coll->size().x / 2;
  // Counts the steps on which the snail's left side is within 0.02 of the wall's face at 5.5,
  // which keeps the approach out of the count.
  int stepsAgainstWall = 0;
  while (!(vx(*snail) > 0) && stepsAgainstWall < 1000) {
    // At 1/60 s a frame may hold no physics step or one, so frames could not be counted as steps.
    engine.frame(0.02);  // one fixed step a frame
    if (snail->entity().position().x - halfWidth < 5.52f) ++stepsAgainstWall;
  }
  EXPECT_LE(stepsAgainstWall, 2) << "no more than the blocked step and the turn";
  // The turn reverses the direction and must keep the full walking speed.
  EXPECT_NEAR(vx(*snail), snail->movementVelocity, 1e-4);
  EXPECT_TRUE(snail->isFlipped()) << "mirrored: facing right";
  frames(30);
  EXPECT_GT(snail->entity().position().x, 6.5f);
}

TEST_F(EnemyWalk, TurnsAtAMarkerOnTheGroundButNotInTheAir) {
  struct Case {
    const char* name;
    float markerY;  // centre of the 1x1 marker
    float startY;   // the snail's feet
    bool turns;
  };
  const Case cases[] = {
      {"grounded", 0.5f, 0, true},
      {"falling through it", 2.5f, 4, false},
  };
  for (const Case& c : cases) {
    EnemyControllerBase* snail = nullptr;
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      eng::Entity* marker = s.instantiate("enemyObstaclePrefab", {8.8f, c.markerY, 0});
      ASSERT_NE(marker, nullptr);
      snail = enemyAt(s, "snailPrefab_Map1", 10, c.startY);
    };
    start();
    runFor(1.5);
    if (c.turns)
      EXPECT_GT(vx(*snail), 0) << c.name;
    else
      EXPECT_LT(vx(*snail), 0) << c.name;
    // Shows that the falling case had finished its fall, so its direction is judged after landing.
    EXPECT_NEAR(snail->entity().position().y, 0, 0.05f) << c.name << ": on the ground by now";
  }
}

TEST_F(EnemyWalk, TwoWalkersMeetingBothTurnBack) {
  EnemyControllerBase *left = nullptr, *right = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    left = enemyAt(s, "snailPrefab_Map1", 4, 0);
    right = enemyAt(s, "snailPrefab_Map1", 9, 0);
  };
  start();
  ASSERT_GE(until([&] { return left->Started() && right->Started(); }), 0);
  // Both start out walking left and would never meet, so the left one is turned round by hand.
  left->Flip();  // towards the other one
  ASSERT_GT(vx(*left), 0);
  // They start 5 apart and close at about 4 units a second, so they meet well within the 2 s.
  runFor(2.0);
  EXPECT_LT(vx(*left), 0);
  EXPECT_GT(vx(*right), 0);
  EXPECT_LT(left->entity().position().x, right->entity().position().x)
      << "they never pass through each other";
  EXPECT_FALSE(left->isDead());
  EXPECT_FALSE(right->isDead());
}

TEST_F(EnemyWalk, WalksOverTheSeamBetweenTwoPiecesOfGroundAndTurnsAtTheOuterEdge) {
  EnemyControllerBase* snail = nullptr;
  cameraX = 10;
  content = [&](eng::Scene& s) {
    // Each box sets its own markers, so markers of both boxes lie around the seam at x = 10 and
    // must not turn the snail there.
    groundBox(s, 0, 0, 10);
    groundBox(s, 10, 0, 10);
    snail = enemyAt(s, "snailPrefab_Map1", 15, 0);
  };
  start();
  ASSERT_GE(until([&] { return snail->Started(); }), 0);
  float minX = 100;
  // Ends at the first turn or after 8 s; 15 units at about 2 a second need some 7.5 s.
  for (int i = 0; i < 60 * 8 && vx(*snail) < 0; ++i) {
    frames(1);
    minX = std::fmin(minX, snail->entity().position().x);
  }
  EXPECT_LT(minX, 9) << "crossed the seam at x = 10";
  EXPECT_GT(vx(*snail), 0) << "turned at the left edge";
  // The left marker's inner side is at x = 0, so the snail's centre has to stay right of the edge
  // when it turns.
  EXPECT_GT(minX, 0.2f) << "without walking off";
  EXPECT_NEAR(snail->entity().position().y, 0, 0.05f);
}

TEST_F(EnemyWalk, BoxMarkersSitHalfAUnitOutsideAndAboveTheTopCorners) {
  eng::Entity* ground = nullptr;
  content = [&](eng::Scene& s) { ground = groundBox(s, 20, -3, 10); };
  start();
  auto* pco = ground->getComponent<game::PhysicsColliderObject>();
  ASSERT_TRUE(pco->leftEnemyObstacle && pco->rightEnemyObstacle);
  const eng::Vec3 l = pco->leftEnemyObstacle->position(), r = pco->rightEnemyObstacle->position();
  // The box runs from x = 20 to 30 with its top at -3. A 1x1 marker centred at (19.5, -2.5)
  // therefore stands flush with the side and the top.
  EXPECT_FLOAT_EQ(l.x, 19.5f);
  EXPECT_FLOAT_EQ(l.y, -2.5f);
  EXPECT_FLOAT_EQ(r.x, 30.5f);
  EXPECT_FLOAT_EQ(r.y, -2.5f);
  EXPECT_EQ(pco->leftEnemyObstacle->tag, "EnemyObstacle");
  EXPECT_TRUE(pco->leftEnemyObstacle->activeInHierarchy());
}

TEST_F(EnemyWalk, FallingOutOfTheLevelRemovesIt) {
  EnemyControllerBase* snail = nullptr;
  // No ground is built here, so the snail falls from the start.
  content = [&](eng::Scene& s) { snail = enemyAt(s, "snailPrefab_Map1", 3, 0); };
  start();
  eng::Ref<eng::Entity> ref(&snail->entity());
  runFor(1.5);  // 14 units at g = 30 take under a second
  EXPECT_FALSE(ref);
}

}  // namespace
