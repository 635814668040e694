// The player's side of meeting enemies: stomps, spikes, side contacts, star power; and the
// checkpoint snapshot a restarted level resumes from.
#include <cmath>

#include "EntityFixture.h"

namespace {

using game::EnemyControllerBase;

// Each contact test builds a flat level with one enemy, freezes it, gives the player a place and a
// speed, and steps the loop until the collision shows in lives, score or death. startWith has to
// come first, because it sets enemy and starts the level whose player the approach helpers move.
// Those helpers only prepare the meeting; the contact itself happens in the frames the test runs
// afterwards. The checkpoint test shares the base fixture but lays out its own level, and compares
// the hub before and after the scene is loaded again.
class PlayerMeetsEnemy : public EntityFixture {
 protected:
  EnemyControllerBase* enemy = nullptr;

  // Tests with several cases call this once for each case, so lives and protection flags are set
  // after it and not before. The slot is captured by copy because the lambda is kept in content
  // after this call returns.
  void startWith(const std::string& slot) {
    withPlayer = true;
    playerAt = {-5, 0};
    content = [this, slot](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      enemy = enemyAt(s, slot, 6, 0);
    };
    start();
    ASSERT_GE(until([&] { return enemy->Started(); }), 0);
    // Both speeds are cleared: movementVelocity so that it does not walk on, and the body's
    // velocity to stop motion already under way. This waits for Started so that the enemy's own
    // start cannot come after it.
    enemy->movementVelocity = 0;  // holds still where it is put
    enemy->rigid->setVelocity({0, 0});
  }
  void dropOnEnemy() {
    const eng::Vec3 p = enemy->entity().position();
    player().entity().setPosition({p.x, p.y + 1.5f, 0});
    player().rigid->setVelocity({0, -5});
  }
  void walkIntoEnemy() {
    const eng::Vec3 p = enemy->entity().position();
    player().entity().setPosition({p.x - 1.6f, p.y, 0});
    player().rigid->setVelocity({4, 0});
  }
};

TEST_F(PlayerMeetsEnemy, StompingASnailKillsItAndBouncesThePlayer) {
  startWith("snailPrefab_Map1");
  dropOnEnemy();
  ASSERT_GE(until([&] { return enemy->isDead(); }, 60), 0);
  // Read in the frame the snail dies. The player came down at 5, so more than 5 upwards can only
  // come from the bounce.
  EXPECT_GT(player().rigid->velocity().y, 5);
  EXPECT_EQ(score(), 100);
  EXPECT_EQ(player().GetLifesCount(), 1);
}

// Entity positions are at the feet; a landing anywhere on the snail's top counts, out to where the
// boxes stop overlapping, and at any fall speed.
TEST_F(PlayerMeetsEnemy, ALandingAnywhereOnTheTopStompsTheSnail) {
  struct Case {
    float dx, fall;
  };
  for (const Case c : {Case{0, 2}, Case{0.5f, 2}, Case{0.8f, 2}, Case{-0.8f, 2}, Case{0.9f, 2}, Case{0.3f, 6},
                       Case{0.85f, 6}}) {
    startWith("snailPrefab_Map1");
    const eng::Vec3 p = enemy->entity().position();
    // The fall height is counted from the top of the collider, since the snail's position is at
    // its feet.
    const float top = enemy->entity().getComponent<eng::BoxCollider>()->bounds().max.y;
    player().entity().setPosition({p.x + c.dx, top + c.fall, 0});
    player().rigid->setVelocity({0, 0});
    // Waiting for either death ends a failed case early, and the checks below then tell which of
    // the two died.
    const int took = until([&] { return enemy->isDead() || player().GetDead(); }, 120);
    EXPECT_GE(took, 0) << c.dx << " from " << c.fall;
    EXPECT_TRUE(enemy->isDead()) << c.dx << " from " << c.fall;
    EXPECT_FALSE(player().GetDead()) << c.dx << " from " << c.fall;
    EXPECT_EQ(score(), 100) << c.dx << " from " << c.fall;
  }
}

// Falling past a snail that hangs in the air and clipping its lower half is still a side touch.
TEST_F(PlayerMeetsEnemy, FallingIntoTheLowerHalfOfTheSideHurts) {
  startWith("snailPrefab_Map1");
  // A kinematic body is not pulled down by gravity, so the snail stays at height 3.
  enemy->rigid->setBodyType(eng::Rigidbody::BodyType::Kinematic);
  enemy->entity().setPosition({6, 3, 0});
  frames(1);
  player().lifes = 2;
  // The player's feet are only 0.1 above the snail's, so the boxes meet side on. At 8 units a
  // second the 1.3 between them takes at most about 0.16 s, too short to fall far.
  player().entity().setPosition({6 - 1.3f, 3.1f, 0});
  player().rigid->setVelocity({8, 0});
  ASSERT_GE(until([&] { return player().GetLifesCount() == 1; }, 30), 0);
  EXPECT_FALSE(enemy->isDead());
}

TEST_F(PlayerMeetsEnemy, ASpikedEnemyHurtsAStompEvenDuringTheBlinkButNotASideTouch) {
  struct Case {
    const char* name;
    bool stomp;
    int lifesAfter;
  };
  for (const Case c : {Case{"stomp", true, 1}, Case{"side", false, 2}}) {
    startWith("hedgehogPrefab");
    player().lifes = 2;
    player().isProtected = true;  // the blink after an earlier hit
    c.stomp ? dropOnEnemy() : walkIntoEnemy();
    // A fixed time instead of a wait for a hit, because the side case has to show that nothing
    // happens.
    runFor(0.5);
    EXPECT_EQ(player().GetLifesCount(), c.lifesAfter) << c.name;
    EXPECT_FALSE(enemy->isDead()) << c.name;
  }
}

TEST_F(PlayerMeetsEnemy, ASideTouchHurtsAnUnprotectedPlayer) {
  startWith("snailPrefab_Map1");
  player().lifes = 2;
  walkIntoEnemy();
  ASSERT_GE(until([&] { return player().GetLifesCount() == 1; }, 60), 0);
  EXPECT_FALSE(enemy->isDead());
}

TEST_F(PlayerMeetsEnemy, StarPowerKnocksOutEnemiesAndCostsABossALife) {
  struct Case {
    bool boss;
    int lifesAfter;
  };
  // Both start with 3 lives: one touch takes the ordinary enemy to 0 and turns it upside down,
  // while the boss drops to 2 and stays upright.
  for (const Case c : {Case{false, 0}, Case{true, 2}}) {
    startWith("snailPrefab_Map1");
    enemy->isBoss = c.boss;
    enemy->lifes = 3;
    player().isProtectedByStar = true;
    walkIntoEnemy();
    runFor(0.3);
    EXPECT_EQ(enemy->lifes, c.lifesAfter) << (c.boss ? "boss" : "enemy");
    EXPECT_EQ(player().GetLifesCount(), 1) << "never hurt";
    EXPECT_EQ(enemy->render->flipY, !c.boss);
  }
}

class Checkpoint : public EntityFixture {};

TEST_F(Checkpoint, TouchingOneTakesTheSnapshotAndARestartResumesFromIt) {
  withPlayer = true;
  playerAt = {3, 0};
  content = [](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    eng::Entity* cp = s.createEntity("Checkpoint");
    cp->tag = "Checkpoint";
    cp->setPosition({8, 0, 0});
    auto* box = cp->addComponent<eng::BoxCollider>();
    box->setSize({1, 4});
    box->setOffset({0, 2});
    box->setTrigger(true);
    s.awaken(cp);
  };
  start();
  // Set before the touch, because the snapshot copies the score and the map bounds at that moment.
  hub.score = 500;
  hub.mapBoundsMin = 2;
  player().entity().setPosition({7.6f, 0.1f, 0});
  ASSERT_GE(until([&] { return hub.checkpointReached; }, 60), 0);
  EXPECT_EQ(hub.checkpointPosition, (eng::Vec2{8, 0}));
  EXPECT_EQ(hub.scoreCheckpoint, 500);
  EXPECT_FLOAT_EQ(hub.checkpointMinMapBounds, 2);
  EXPECT_FLOAT_EQ(hub.checkpointMaxMapBounds, hub.mapBoundsMax);
  frames(1);
  EXPECT_EQ(scene().find("Checkpoint"), nullptr) << "taken once";

  hub.score = 900;  // more points, then the level is loaded again (a death and a restart)
  // The reloaded level has no checkpoint, so what is restored can only come from the snapshot. The
  // player then stands at 8 instead of playerAt's 3, with 500 points instead of 900.
  content = [](eng::Scene& s) { groundBox(s, -20, 0, 100); };
  engine.loadSceneNow("GameScene");
  frames(2);
  EXPECT_NEAR(player().entity().position().x, 8, 0.05f);
  EXPECT_EQ(hub.score, 500);
  EXPECT_FLOAT_EQ(hub.mapBoundsMin, 2);
  EXPECT_FALSE(hub.checkpointReached) << "used up by the restore";
}

}  // namespace
