// The walkers with a twist: the frog's leaps, the bird's patrol, the ghost's drop and sweep.
#include <cmath>

#include "KindFixture.h"

namespace {

using game::EnemyControllerBase;

// Times the moves of frog, bird and ghost frame by frame and compares them with distances and
// beats worked out in advance. Frame counts returned by until() are added up across phases, so an
// extra frames() call between two phases has to be added to the sum as well. Velocity gives the
// facing, isPaused() marks a frog's landing, and an eng::Ref shows when the ghost has gone.
class WalkerKinds : public KindFixture {};

TEST_F(WalkerKinds, TheFrogLeapsOnAThreeSecondBeatTheWayItFacesAndStopsDeadOnTheGround) {
  EnemyControllerBase* frog = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    frog = enemyAt(s, "frogPrefab_Map1", 10, 0);
  };
  start();
  ASSERT_GE(until([&] { return frog->Started(); }), 0);
  frames(10);
  EXPECT_NEAR(x(*frog), 10, 1e-3) << "sits still until the beat";

  // Counted from ten frames after the start, which is why those ten are added back below: the sum
  // should be about 180 frames.
  const int first = until([&] { return std::fabs(vx(*frog)) > 0.1f; }, 400);
  EXPECT_NEAR((first + 10) * kFrame, 3.0, 3 * kFrame);
  EXPECT_LT(vx(*frog), 0) << "unmirrored: faces and leaps left";
  frames(3);
  EXPECT_GT(y(*frog), 0.05f) << "off the ground";
  EXPECT_NE(spriteOf(*frog).find("_jump_"), std::string::npos);

  const int air = until([&] { return frog->isPaused(); }, 120);
  ASSERT_GE(air, 0) << "lands";
  const float landedAt = x(*frog);
  EXPECT_LT(landedAt, 9) << "leapt a good way";
  EXPECT_NEAR(frog->rigid->velocity().x, 0, 1e-4);
  runFor(1.0);
  EXPECT_NEAR(x(*frog), landedAt, 0.02f) << "stopped dead";
  EXPECT_NEAR(y(*frog), 0, 0.05f);
  EXPECT_NE(spriteOf(*frog).find("_walk_"), std::string::npos) << "its resting frames";

  frog->Flip(false);  // now facing right
  const int second = until([&] { return std::fabs(vx(*frog)) > 0.1f; }, 400);
  // Adds every frame since the first leap: 3 after take-off, `air` until landing, 60 of rest, then
  // `second`. A beat restarted on landing would make the sum longer than 180 by the time spent in
  // the air.
  EXPECT_NEAR((air + 3 + 60 + second) * kFrame, 3.0, 3 * kFrame) << "on the beat, not after the landing";
  EXPECT_GT(vx(*frog), 0);
  ASSERT_GE(until([&] { return frog->isPaused(); }, 120), 0);
  EXPECT_GT(x(*frog), landedAt + 1);
}

TEST_F(WalkerKinds, AFrogThatMeetsAWallInTheAirTurnsAndLandsFacingTheOtherWay) {
  EnemyControllerBase* frog = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    wall(s, {8.3f, 1.5f}, {1, 3});  // right face at 8.8, under a unit left of the frog
    frog = enemyAt(s, "frogPrefab_Map2", 10, 0);
  };
  start();
  ASSERT_GE(until([&] { return std::fabs(vx(*frog)) > 0.1f; }, 400), 0);
  EXPECT_LT(vx(*frog), 0);
  // The velocity was negative just before, so a positive one within 60 frames means the wall
  // turned the frog; the height check below shows it had not landed yet.
  ASSERT_GE(until([&] { return vx(*frog) > 0.1f; }, 60), 0) << "turned in the air";
  EXPECT_GT(y(*frog), 0.05f);
  ASSERT_GE(until([&] { return frog->isPaused(); }, 120), 0);
  EXPECT_GT(x(*frog), 10) << "landed right of where it leapt from";
  EXPECT_TRUE(frog->isFlipped()) << "facing right";
  ASSERT_GE(until([&] { return std::fabs(vx(*frog)) > 0.1f; }, 400), 0);
  EXPECT_GT(vx(*frog), 0) << "and the next leap goes right";
}

TEST_F(WalkerKinds, TheBirdPatrolsFromItsStartToFiveUnitsLeftOfIt) {
  EnemyControllerBase* bird = nullptr;
  // The bird is placed at x = 100, so the camera goes there too for it to be in view and start.
  cameraX = 100;
  content = [&](eng::Scene& s) { bird = enemyAt(s, "birdPrefab_Map3", 100, 3); };
  start();
  ASSERT_GE(until([&] { return bird->Started(); }), 0);
  float lo = 1000, hi = -1000;
  int turns = 0;
  float lastVx = vx(*bird);
  for (int i = 0; i < 12 * 60; ++i) {
    frames(1);
    lo = std::fmin(lo, x(*bird));
    hi = std::fmax(hi, x(*bird));
    // Counts changes of sign between frames, each of which is one turn.
    turns += (vx(*bird) > 0) != (lastVx > 0);
    lastVx = vx(*bird);
  }
  // The bird can notice an end only after a step has carried it past, so the overshoot may be up
  // to one step's travel.
  const float step = bird->movementVelocity * 0.02f;  // one physics step past an end at most
  EXPECT_GE(lo, 95 - step - 1e-3f);
  // Together with the lower bound this pins the turn: the bird must really reach 95, yet pass it
  // by no more than one step. The right end at 100 is held the same way.
  EXPECT_LE(lo, 95.0f);
  EXPECT_LE(hi, 100 + step + 1e-3f);
  EXPECT_GE(hi, 100.0f);
  EXPECT_GE(turns, 4) << "keeps going back and forth";
  EXPECT_NEAR(y(*bird), 3, 1e-3) << "flies level";
}

TEST_F(WalkerKinds, TheGhostDropsUntilItHangsOverThePlayerThenSweepsLeftAndIsGone) {
  withPlayer = true;
  playerAt = {2, 0};
  EnemyControllerBase* ghost = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    addMusic(s);
    ghost = enemyAt(s, "ghostPrefab", -4, 12);
  };
  start();
  eng::Ref<eng::Entity> ref(&ghost->entity());

  // The pause holds it.
  eng::Time::setTimeScale(0);
  // With the time scale at 0, twenty frames must not move the ghost, although its drop is a fixed
  // amount per frame.
  const float held = y(*ghost);
  frames(20);
  EXPECT_FLOAT_EQ(y(*ghost), held);
  eng::Time::setTimeScale(1);

  float last = y(*ghost);
  int drops = 0;
  while (drops < 100) {
    frames(1);
    const float now = y(*ghost);
    // Exact equality works here because a ghost that has stopped dropping keeps the same height;
    // the cap of 100 only ends a drop that never stops.
    if (now == last) break;
    EXPECT_NEAR(last - now, 0.32f, 1e-4) << "0.32 a frame";
    last = now;
    ++drops;
  }
  const float feet = player().entity().position().y;
  EXPECT_LT(last, feet + 1.5f);
  // From 12 with the feet at 0, 33 drops of 0.32 give 1.44, the first height below 1.5.
  EXPECT_GE(last, feet + 1.5f - 0.32f) << "stops on the first frame below 1.5 over the feet";

  runFor(0.45);
  EXPECT_NEAR(x(*ghost), -4, 1e-3) << "waits half a second";
  EXPECT_EQ(effectsPlayed(&game::GameMusicManager::ghostClip), 0);
  // With the 0.45 s above this makes 2.5 s since the stop: half a second of waiting and 2 s of
  // sweep, which is 31 of the 62 units.
  runFor(2.05);  // half-way through the sweep
  EXPECT_NEAR(x(*ghost), -4 - 31, 1.0f);
  EXPECT_FLOAT_EQ(y(*ghost), last) << "straight to the left";
  EXPECT_EQ(effectsPlayed(&game::GameMusicManager::ghostClip), 1);
  // Brings the sweep to about 4.1 s, just past the 4 s that 62 units take at that pace.
  runFor(2.1);
  EXPECT_FALSE(ref) << "gone after 62 units";
}

}  // namespace
