// Shells: the turtle pulls in when stomped, slides when kicked, stops under a stomp, walks again.
#include <cmath>

#include "EntityFixture.h"

namespace {

using game::EnemyControllerBase;

class Shell : public EntityFixture {
 protected:
  EnemyControllerBase* turtle = nullptr;

  void startWithTurtle(float x) {
    withPlayer = true;
    playerAt = {-5, 0};
    content = [this, x](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      // Walls keep a kicked shell on the ground, bouncing.
      wall(s, {-8, 2}, {1, 4});
      wall(s, {20, 2}, {1, 4});
      turtle = enemyAt(s, "turtlePrefab_Map1", x, 0);
    };
    start();
    ASSERT_GE(until([&] { return turtle->Started(); }), 0);
  }
  // Drops the player onto the enemy from a little above it.
  void dropPlayerOn(const EnemyControllerBase& e, float dx = 0) {
    const eng::Vec3 p = e.entity().position();
    player().entity().setPosition({p.x + dx, p.y + 1.5f, 0});
    player().rigid->setVelocity({0, -5});
  }
  // Out of the way, so that it does not come down on the shell again.
  void parkPlayer() {
    player().entity().setPosition({30, 0, 0});
    player().rigid->setVelocity({0, 0});
  }
  static EnemyControllerBase* makeShell(eng::Scene& s, float x) {
    EnemyControllerBase* t = enemyAt(s, "turtlePrefab_Map1", x, 0);
    return t;
  }
};

TEST_F(Shell, KickedAt19StoppedByAStompWalksAgainFiveSecondsLaterWithALifeMore) {
  startWithTurtle(6);
  dropPlayerOn(*turtle);
  ASSERT_GE(until([&] { return turtle->isPaused(); }, 60), 0);
  EXPECT_EQ(turtle->lifes, 1);
  EXPECT_EQ(turtle->shownSprite(), "enemy_turtle_w1_die");
  EXPECT_FLOAT_EQ(vx(*turtle), 0);
  EXPECT_GT(player().rigid->velocity().y, 0) << "the player bounced off";
  parkPlayer();

  // Standing on the right of the shell's centre, the next stomp kicks it to the left.
  runFor(1.0);
  dropPlayerOn(*turtle, 0.3f);
  ASSERT_GE(until([&] { return turtle->GetSliding(); }, 60), 0);
  frames(1);
  EXPECT_NEAR(vx(*turtle), -19, 1e-3);
  EXPECT_FALSE(turtle->isFlipped());
  parkPlayer();
  runFor(4.5);  // past the 5 s the first stomp scheduled: the kick cancelled that
  EXPECT_TRUE(turtle->GetSliding());
  EXPECT_EQ(turtle->lifes, 1);

  // What a stomp on a sliding shell does.
  turtle->StopMovement();
  turtle->ResumeMovementInvoke();
  EXPECT_TRUE(turtle->isPaused());
  runFor(4.9);
  EXPECT_TRUE(turtle->isPaused());
  runFor(0.2);
  EXPECT_FALSE(turtle->isPaused());
  EXPECT_EQ(turtle->lifes, 2);
  frames(2);
  EXPECT_NEAR(vx(*turtle), -turtle->movementVelocity, 1e-3);
  EXPECT_FALSE(turtle->isFlipped()) << "faces the way it walks";
  EXPECT_NE(turtle->shownSprite(), "enemy_turtle_w1_die");
}

TEST_F(Shell, WalkingIntoAStandingShellKicksItAwayWithoutABounce) {
  startWithTurtle(6);
  turtle->DecreaseLife();
  ASSERT_TRUE(turtle->isPaused());
  // From the left: the shell goes right.
  player().entity().setPosition({4.2f, 0, 0});
  player().rigid->setVelocity({3, 0});
  ASSERT_GE(until([&] { return turtle->GetSliding(); }, 60), 0);
  frames(1);
  EXPECT_NEAR(vx(*turtle), 19, 1e-3);
  EXPECT_TRUE(turtle->isFlipped());
  EXPECT_LE(player().rigid->velocity().y, 0.01f);
  EXPECT_FALSE(player().GetDead());
  EXPECT_EQ(player().GetLifesCount(), 1) << "a kick does not hurt";
}

TEST_F(Shell, ASlidingShellKnocksOutWalkersUnlessTheyCannotBeKilled) {
  struct Case {
    bool walkerKillable;
    bool walkerDies, shellDies;
  };
  for (const Case c : {Case{true, true, false}, Case{false, false, true}}) {
    EnemyControllerBase *shell = nullptr, *snail = nullptr;
    cameraX = 5;
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      shell = makeShell(s, 2);
      snail = enemyAt(s, "snailPrefab_Map1", 9, 0,
                      [&](EnemyControllerBase& e) { e.isKillable = c.walkerKillable; });
    };
    start();
    ASSERT_GE(until([&] { return shell->Started() && snail->Started(); }), 0);
    shell->DecreaseLife();
    shell->Slide(false);
    const int before = score();
    runFor(1.0);
    EXPECT_EQ(snail->isDead(), c.walkerDies);
    EXPECT_EQ(shell->isDead(), c.shellDies);
    EXPECT_EQ(score() - before, 100) << "one knock-out";
    if (c.walkerDies) {
      EXPECT_TRUE(snail->render->flipY) << "upside down";
      EXPECT_TRUE(shell->GetSliding());
    }
  }
}

TEST_F(Shell, TwoSlidingShellsKnockEachOtherOut) {
  EnemyControllerBase *a = nullptr, *b = nullptr;
  cameraX = 5;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    a = makeShell(s, 1);
    b = makeShell(s, 9);
  };
  start();
  ASSERT_GE(until([&] { return a->Started() && b->Started(); }), 0);
  for (EnemyControllerBase* t : {a, b}) t->DecreaseLife();
  a->Slide(false);
  b->Slide(true);
  ASSERT_GE(until([&] { return a->isDead(); }, 60), 0);
  EXPECT_TRUE(b->isDead()) << "in the same contact";
  EXPECT_EQ(score(), 200);
  EXPECT_GT(a->rigid->velocity().y, 0) << "thrown up";
  EXPECT_LT(a->rigid->velocity().x, 0) << "thrown back against its slide";
  EXPECT_GT(b->rigid->velocity().x, 0);
}

}  // namespace
