// The kinds that go up and down: bee, cactus, fireball, spider, flying fish, sea bomb.
#include <cmath>

#include "KindFixture.h"
#include "game/entities/enemies/hover/EnemyBee.h"
#include "game/entities/enemies/hover/EnemyFlyingFish.h"
#include "game/entities/enemies/hover/EnemySpider.h"
#include "game/player/BulletController.h"

namespace {

using game::EnemyControllerBase;

// Follows the height of enemies that move up and down, frame by frame, and checks the distances,
// the rests and what a stomp, a shot or a touch does to the movement. A test's builder fills a
// local pointer when start() runs, so the enemy can be read only afterwards. Durations come from
// until() and untilMoves(), whose frame counts are multiplied by kFrame; consecutive waits measure
// consecutive phases, so frames run between them are missing from the next result. stomp() moves
// the player, so it needs a scene started with withPlayer set.
class HoverKinds : public KindFixture {
 protected:
  // Drops the player onto the enemy from just above it.
  void stomp(const EnemyControllerBase& e) {
    // Measured from the collider's top and not from the entity's position, so the gap does not
    // depend on the enemy's size.
    const float top = e.coll->bounds().max.y;
    putPlayer({x(e), top + 0.6f}, {0, -5});
  }
  // Frames until y leaves `from` (by more than a hair), or -1.
  int untilMoves(const EnemyControllerBase& e, float from, int limit) {
    // `from` has to be the height at which the enemy rests now; if it is already elsewhere, the
    // wait ends at once and measures nothing.
    return until([&] { return std::fabs(y(e) - from) > 1e-3f; }, limit);
  }
};

TEST_F(HoverKinds, TheBeeHoversUntilStompedThenFadesWhereItDiedAndIsGone) {
  withPlayer = true;
  playerAt = {-6, 0};
  EnemyControllerBase* bee = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    bee = enemyAt(s, "beePrefab", 5, 2);
  };
  start();
  const auto* hover = bee->entity().getComponent<game::EnemyBee>();
  const double leg = hover->delay;
  // Both start outside the hover's range, so the first sample replaces them.
  float lo = 100, hi = -100;
  for (int i = 0; i < static_cast<int>(4 * leg * 60); ++i) {
    frames(1);
    lo = std::fmin(lo, y(*bee));
    hi = std::fmax(hi, y(*bee));
  }
  // The spawn height is the bottom of the hover and not its middle: placed at 2, the bee moves
  // between 2 and 2 + moveDistance.
  EXPECT_NEAR(lo, 2, 0.02f);
  EXPECT_NEAR(hi, 2 + hover->moveDistance, 0.02f);

  eng::Ref<eng::Entity> ref(&bee->entity());
  stomp(*bee);
  ASSERT_GE(until([&] { return bee->isDead(); }, 60), 0);
  const float diedAt = y(*bee);
  EXPECT_EQ(score(), 100);
  // After 1.5 s the bee is still in the scene and its height can be read; after one more second
  // only the reference may be asked.
  runFor(1.5);
  EXPECT_NEAR(y(*bee), diedAt, 1e-3) << "the hover stopped";
  runFor(1.0);
  EXPECT_FALSE(ref) << "faded out and removed";
}

TEST_F(HoverKinds, TheCactusStaysDownWhileThePlayerIsCloseAndOtherwiseRisesWaitsAndSinks) {
  struct Case {
    const char* name;
    float playerDx;
    bool rises;
  };
  // The two distances lie on either side of the limit that keeps the cactus down.
  for (const Case c : {Case{"player 2.5 away", 2.5f, false}, Case{"player 3.2 away", 3.2f, true}}) {
    withPlayer = true;
    playerAt = {8 + c.playerDx, 0};
    EnemyControllerBase* cactus = nullptr;
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      cactus = enemyAt(s, "cactusPrefab_Map4", 8, -5);
    };
    start();
    // One wait serves both cases: 720 frames are 12 s, four times the 3 s delay, so -1 means that
    // it stayed down and not that it was late.
    const int left = untilMoves(*cactus, -5, 12 * 60);
    if (!c.rises) {
      EXPECT_EQ(left, -1) << c.name << ": never rose in 12 s";
      continue;
    }
    ASSERT_GE(left, 0) << c.name;
    EXPECT_GT(left * kFrame, 3.0) << "first waits out moveDelay";
    EXPECT_LT(left * kFrame, 3.0 + 0.6);
    // The phases are timed back to back, each wait starting on the frame where the last one ended.
    // 1.5 s is 90 frames, so about 87 to 93 pass. The margin of 1e-3 matches the one in
    // untilMoves(), which can then take 0 as the resting height.
    const int rising = until([&] { return y(*cactus) >= -1e-3f; }, 200);
    EXPECT_NEAR(rising * kFrame, 1.5, 3 * kFrame) << "5 units in 1.5 s";
    const int up = untilMoves(*cactus, 0, 400);
    EXPECT_NEAR(up * kFrame, 3.0, 3 * kFrame) << "stays up 3 s";
    const int sinking = until([&] { return y(*cactus) <= -5 + 1e-3f; }, 200);
    EXPECT_NEAR(sinking * kFrame, 1.5, 3 * kFrame);
  }
}

TEST_F(HoverKinds, TheFireballLeapsFromBelowTheViewUprightAndFallsBackUpsideDown) {
  EnemyControllerBase* fire = nullptr;
  content = [&](eng::Scene& s) { fire = enemyAt(s, "fireballPrefab", 5, 0); };
  start();
  const float h = eng::Camera2D::main()->viewHeight() / 2;
  // The fireball picks its own height and does not keep the 0 it was placed at. In a view 10 high,
  // h is 5: it waits at -6.25 and turns at 3.75, a leap of 2h.
  EXPECT_NEAR(y(*fire), -1.25f * h, 1e-3) << "waits below the view";
  const int wait = untilMoves(*fire, -1.25f * h, 120);
  EXPECT_LE(wait * kFrame, 1.0 + 2 * kFrame) << "first leap within a second";
  EXPECT_FALSE(flippedY(*fire));
  const int up = until([&] { return y(*fire) >= 0.75f * h - 1e-3f; }, 120);
  EXPECT_NEAR(up * kFrame, 1.0, 3 * kFrame);
  // Gives the turn at the top time to show in the sprite before the flip is checked.
  frames(2);
  EXPECT_TRUE(flippedY(*fire)) << "upside down on the way down";
  ASSERT_GE(until([&] { return y(*fire) <= -1.25f * h + 1e-3f; }, 120), 0);
  const int rest = untilMoves(*fire, -1.25f * h, 300);
  EXPECT_NEAR(rest * kFrame, 2.0, 3 * kFrame) << "the next leap after `delay`";
  EXPECT_FALSE(flippedY(*fire));
}

TEST_F(HoverKinds, AStompedSpiderLosesItsThreadDropsAndWalksOn) {
  withPlayer = true;
  playerAt = {-6, 0};
  EnemyControllerBase* spider = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    spider = enemyAt(s, "spiderPrefab_Map2", 10, 2);
  };
  start();
  auto* climb = spider->entity().getComponent<game::EnemySpider>();
  ASSERT_TRUE(climb->spiderWeb);
  EXPECT_GE(climb->time, 2.0f);
  EXPECT_LE(climb->time, 3.0f);
  runFor(0.5);
  EXPECT_GT(y(*spider), 2.1f) << "climbing";
  EXPECT_NEAR(x(*spider), 10, 1e-3) << "straight up its thread";

  stomp(*spider);
  ASSERT_GE(until([&] { return spider->lifes == 1; }, 60), 0);
  EXPECT_GT(player().rigid->velocity().y, 5) << "the stomp bounces the player";
  EXPECT_FALSE(climb->spiderWeb->activeSelf()) << "the thread is gone";
  // The speed alone would not do, because it can also be near zero before the drop gets going; the
  // height under 1 shows that the spider has come down from above 2.
  ASSERT_GE(until([&] { return std::fabs(spider->rigid->velocity().y) < 1e-3f && y(*spider) < 1; }, 120), 0);
  const float half = spider->coll->size().y / 2;
  EXPECT_NEAR(y(*spider), half, 0.05f) << "on the ground";
  const float landedX = x(*spider);
  runFor(1.0);
  // Walking left lowers x, so the difference is positive, and over exactly one second the distance
  // equals the speed.
  EXPECT_NEAR(landedX - x(*spider), spider->movementVelocity, 0.2f) << "walks on at its speed";
  EXPECT_FALSE(spider->isDead());
  EXPECT_EQ(score(), 0) << "a life lost is no kill";
}

TEST_F(HoverKinds, CuttingTheSpidersThreadDropsIt) {
  EnemyControllerBase* spider = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    spider = enemyAt(s, "spiderPrefab_Map1", 10, 2);
  };
  start();
  auto* climb = spider->entity().getComponent<game::EnemySpider>();
  runFor(0.5);
  // No player is in this scene, so the lost thread alone has to cost the spider its life and make
  // it drop.
  scene().destroy(climb->spiderWeb.get());
  frames(2);
  EXPECT_EQ(spider->lifes, 1);
  ASSERT_GE(until([&] { return y(*spider) < 1; }, 120), 0) << "drops";
  EXPECT_TRUE(spider->rigid->isDynamic());
}

// The player, on a ledge above the spider, throws a shot along it: the shot meets the thread, not
// the spider, so the spider loses one life and drops instead of dying. The shot is spent on it.
TEST_F(HoverKinds, AShotThroughTheSpidersThreadCutsItAndTheSpiderDropsAndWalksOn) {
  withPlayer = true;
  playerAt = {5, 3};
  EnemyControllerBase* spider = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    groundBox(s, 2, 3, 5);  // the ledge, x 2 to 7, top at 3
    spider = enemyAt(s, "spiderPrefab_Map1", 10, 1.5f);
  };
  start();
  // The order matters: the player stands on the ledge first, then gets three lives, and throws
  // only when growing up is over.
  ASSERT_GE(until([&] { return player().feetContact > 0; }, 60), 0);
  player().IncreaseLifeTo(3);
  ASSERT_GE(until([&] { return !player().growingUp; }, 120), 0);
  auto* climb = spider->entity().getComponent<game::EnemySpider>();
  // Guards the test's premise. Adding the full collider height overstates the top of a spider
  // whose position is its middle, so the shot cannot meet the body if this holds.
  ASSERT_LT(y(*spider) + spider->coll->size().y, 4) << "the spider is below the shot's path";
  player().Shot();
  // front() below needs a non-empty list, and exactly one bullet makes sure that it is the shot
  // just thrown.
  ASSERT_EQ(scene().findAllWithTag("Bullet").size(), 1u);
  auto* shot = scene().findAllWithTag("Bullet").front()->getComponent<game::BulletController>();
  ASSERT_GE(until([&] { return spider->lifes < 2; }, 30), 0) << "the shot reaches the thread";
  EXPECT_EQ(spider->lifes, 1);
  EXPECT_FALSE(shot->isActive) << "spent on the thread";
  // A cut thread is destroyed and its reference empties, whereas a stomp, as tested above, leaves
  // the thread in place but inactive.
  EXPECT_FALSE(climb->spiderWeb) << "the thread is gone";
  ASSERT_GE(until([&] { return std::fabs(spider->rigid->velocity().y) < 1e-3f && y(*spider) < 1; }, 120), 0);
  const float landedX = x(*spider);
  runFor(1.0);
  EXPECT_NEAR(landedX - x(*spider), spider->movementVelocity, 0.2f) << "walks on";
  EXPECT_EQ(score(), 0) << "a cut thread is no kill";
}

TEST_F(HoverKinds, TheFlyingFishLeapsOnlyWithThePlayerWithinFourAndRestsTwoSecondsAfterwards) {
  withPlayer = true;
  playerAt = {0, 0};
  EnemyControllerBase* fish = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    addMusic(s);
    fish = enemyAt(s, "flyingFishPrefab_Map2", 10, -6);
  };
  start();
  putPlayer({5.9f, 0});  // 4.1 away
  // 180 frames are 3 s, longer than the 2 s rest, so the distance and not a pause is what keeps
  // the fish down.
  EXPECT_EQ(untilMoves(*fish, -6, 180), -1);
  putPlayer({6.1f, 0});  // 3.9 away
  EXPECT_LE(untilMoves(*fish, -6, 5), 5) << "leaps at once";
  EXPECT_EQ(effectsPlayed(&game::GameMusicManager::flyingFishClip), 1);
  const float h = eng::Camera2D::main()->viewHeight() / 2;
  ASSERT_GE(until([&] { return y(*fish) >= 0.75f * h - 1e-3f; }, 300), 0) << "high into the view";
  ASSERT_GE(until([&] { return y(*fish) <= -6 + 1e-3f; }, 600), 0) << "back in the water";
  // The player has not been moved since, so the fish could leap at once; the frames counted here
  // are the rest alone.
  const int rest = untilMoves(*fish, -6, 300);
  EXPECT_NEAR(rest * kFrame, game::EnemyFlyingFish::kRest, 3 * kFrame) << "with the player still near";
  // The wait above ended with the second leap under way, so its sound is already counted.
  EXPECT_EQ(effectsPlayed(&game::GameMusicManager::flyingFishClip), 2);
}

TEST_F(HoverKinds, KillingASeaBombExplodesItOnceAndFreezesItsBobbing) {
  withPlayer = true;
  playerAt = {-6, 0};
  EnemyControllerBase* bomb = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    addMusic(s);
    bomb = enemyAt(s, "seaBombPrefab", 5, 3);
  };
  start();
  runFor(0.5);
  EXPECT_GT(y(*bomb), 3.2f) << "bobbing up";
  eng::Ref<eng::Entity> ref(&bomb->entity());
  // A star-powered touch sets it off without hurting the player.
  player().isProtectedByStar = true;
  // The star has to be set before this move, because the touch follows from it; the life count at
  // the end shows that the player came through unhurt.
  putPlayer({x(*bomb) - 0.6f, y(*bomb) - 0.3f});
  ASSERT_GE(until([&] { return bomb->isDead(); }, 30), 0);
  // Taken on the frame in which the death is first seen, so that any later bobbing would show as a
  // difference.
  const float frozen = y(*bomb);
  frames(5);
  EXPECT_FLOAT_EQ(y(*bomb), frozen);
  EXPECT_EQ(effectsPlayed(&game::GameMusicManager::explosionClip), 1);
  // Only the common part of the name is compared, since the frame number changes while the
  // explosion plays.
  EXPECT_NE(spriteOf(*bomb).find("enemy_seabomb_die_"), std::string::npos) << "the explosion's frames";
  ASSERT_GE(until([&] { return !ref; }, 120), 0) << "gone after the explosion";
  // Counted again after the removal, so a second explosion on the way out would be noticed.
  EXPECT_EQ(effectsPlayed(&game::GameMusicManager::explosionClip), 1);
  EXPECT_EQ(score(), 100);
  EXPECT_EQ(player().GetLifesCount(), 1);
}

}  // namespace
