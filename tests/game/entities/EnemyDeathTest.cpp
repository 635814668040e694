// Enemy deaths and their points, bullets, the blink after a hit, and the shooting cycle.
#include <cmath>
#include <vector>

#include "EntityFixture.h"
#include "game/player/BulletController.h"

namespace {

using game::EnemyControllerBase;

// Kills, shoots at or traps an enemy in a freshly built scene and checks the score, sprite, motion
// and removal that follow; two tests watch the enemies' own shots instead. startWith() stores a
// scene builder in `content` and calls start(), after which `enemy` points into the new scene, so
// a pointer from an earlier start must not be kept. Tests that wait for a removal take an eng::Ref
// while the enemy still lives and ask gone(), because the raw pointer cannot show that its entity
// went.
class EnemyDeath : public EntityFixture {
 protected:
  EnemyControllerBase* enemy = nullptr;

  // The builder outlives this call inside `content`, so slot and tune are captured by value. The
  // return type has to stay void, since ASSERT_GE leaves the function with a plain return.
  void startWith(const std::string& slot, std::function<void(EnemyControllerBase&)> tune = nullptr) {
    content = [this, slot, tune](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      enemy = enemyAt(s, slot, 6, 0, tune);
    };
    start();
    ASSERT_GE(until([&] { return enemy->Started(); }), 0);
  }
  // A player's shot from the left, flying right at the enemy's middle.
  game::BulletController* shoot() {
    const eng::Vec3 p = enemy->entity().position();
    // The gap of 2.5 sets the flight time, and the blink test below counts on at least 6 frames of
    // it.
    eng::Entity* b = scene().instantiate("playerBulletPrefab", {p.x - 2.5f, p.y + 0.4f, 0});
    return b ? b->getComponent<game::BulletController>() : nullptr;
  }
  // An entity marked for destruction counts as gone even while the reference still reaches it.
  bool gone(const eng::Ref<eng::Entity>& ref) const { return !ref || ref->destroyRequested(); }
};

TEST_F(EnemyDeath, AStompKillShowsTheDieSpriteWaitsFadesAndAwardsAHundred) {
  startWith("snailPrefab_Map1");
  eng::Ref<eng::Entity> ref(&enemy->entity());
  enemy->DecreaseLife();
  EXPECT_EQ(score(), 100);
  EXPECT_EQ(enemy->shownSprite(), "enemy_snail_w1_die");
  EXPECT_TRUE(enemy->coll->isTrigger());
  runFor(0.95);
  EXPECT_FLOAT_EQ(enemy->render->color().a, 1) << "lies still for 1 s";
  runFor(0.5);
  EXPECT_LT(enemy->render->color().a, 0.75f) << "then fades";
  EXPECT_FALSE(gone(ref));
  runFor(0.7);
  EXPECT_TRUE(gone(ref)) << "and is removed after the 1-s fade";
  EXPECT_EQ(score(), 100);
}

TEST_F(EnemyDeath, EachDeathFormAwardsItsPoints) {
  struct Case {
    const char* name;
    std::function<void(EnemyControllerBase&)> tune;
    std::function<void(EnemyControllerBase&)> kill;
    int points;
  };
  // The points are compared as totals, so the score has to be back at 0 after the start() of a new
  // case.
  const std::vector<Case> cases = {
      {"knock-out", nullptr, [](EnemyControllerBase& e) { e.DieFlipVertical(); }, 100},
      {"boss knock-out", [](EnemyControllerBase& e) { e.isBoss = true; },
       [](EnemyControllerBase& e) { e.DieFlipVertical(); }, 7000},
      {"knock-out without the flip: the death's points and the knock-out's",
       [](EnemyControllerBase& e) { e.flipAfterDieByBullet = false; },
       [](EnemyControllerBase& e) { e.DieFlipVertical(); }, 200},
      {"knock-out of one that goes at once",
       [](EnemyControllerBase& e) {
         e.flipAfterDieByBullet = false;
         e.DestroyImmediatelyAfterDie = true;
       },
       [](EnemyControllerBase& e) { e.DieFlipVertical(); }, 100},
      {"a shell-type enemy sinking", [](EnemyControllerBase& e) { e.lifes = 1; },
       [](EnemyControllerBase& e) { e.DecreaseLife(); }, 0},
  };
  for (const Case& c : cases) {
    // The first letter of the name picks the prefab: only "a shell-type enemy sinking" begins with
    // 'a' and gets the turtle. Renaming a case can therefore change which enemy it tests.
    startWith(c.name[0] == 'a' ? "turtlePrefab_Map1" : "snailPrefab_Map1", c.tune);
    c.kill(*enemy);
    EXPECT_EQ(score(), c.points) << c.name;
  }
}

TEST_F(EnemyDeath, AKnockOutThrowsItUpAndBackUpsideDownUntilItFallsOut) {
  startWith("snailPrefab_Map1");
  eng::Ref<eng::Entity> ref(&enemy->entity());
  ASSERT_FALSE(enemy->isFlipped()) << "walking left";
  enemy->DieFlipVertical();
  EXPECT_TRUE(enemy->isDead());
  EXPECT_TRUE(enemy->render->flipY);
  EXPECT_GT(enemy->rigid->velocity().y, 5);
  // An unflipped enemy walks left, so being thrown back means a positive x velocity.
  EXPECT_GT(enemy->rigid->velocity().x, 0) << "thrown back against its walk";
  runFor(0.3);
  EXPECT_GT(enemy->entity().position().y, 0.5f);
  EXPECT_GE(until([&] { return gone(ref); }, 240), 0) << "removed once it falls below -14";
}

TEST_F(EnemyDeath, AShellTypeEnemySinksStraightDownWhenItDies) {
  // A turtle starts with two lives and the first loss only turns it into a shell; with one life
  // the same call kills it.
  startWith("turtlePrefab_Map1", [](EnemyControllerBase& e) { e.lifes = 1; });
  const float x = enemy->entity().position().x;
  enemy->DecreaseLife();
  frames(3);
  EXPECT_NEAR(enemy->rigid->velocity().y, -15, 1e-4);
  EXPECT_NEAR(enemy->entity().position().x, x, 1e-4);
  EXPECT_EQ(enemy->shownSprite(), "enemy_turtle_w1_die");
}

TEST_F(EnemyDeath, SeveralDieSpritesPlayInTurnThenTheEnemyGoesUnlessToldToStay) {
  for (bool stays : {false, true}) {
    startWith("snailPrefab_Map1", [stays](EnemyControllerBase& e) {
      e.dieSprites = {"enemy_snail_w1_die", "enemy_snail_w2_die", "enemy_turtle_w1_die"};
      e.animationSpeed = 0.2f;
      e.dontDestroyWhenDie = stays;
    });
    eng::Ref<eng::Entity> ref(&enemy->entity());
    enemy->DecreaseLife();
    EXPECT_EQ(enemy->shownSprite(), "enemy_snail_w1_die");
    runFor(0.3);
    EXPECT_EQ(enemy->shownSprite(), "enemy_snail_w2_die");
    runFor(0.2);
    EXPECT_EQ(enemy->shownSprite(), "enemy_turtle_w1_die");
    runFor(0.3);
    EXPECT_EQ(gone(ref), !stays) << (stays ? "stays" : "goes");
    EXPECT_EQ(score(), 100);
  }
}

TEST_F(EnemyDeath, OneThatFallsWhenItDiesDropsThroughTheGround) {
  startWith("snailPrefab_Map1", [](EnemyControllerBase& e) { e.fallDownAfterDie = true; });
  eng::Ref<eng::Entity> ref(&enemy->entity());
  enemy->DecreaseLife();
  EXPECT_EQ(score(), 100);
  runFor(0.5);
  EXPECT_LT(enemy->entity().position().y, -1) << "through the ground";
  EXPECT_FLOAT_EQ(enemy->render->color().a, 1) << "no fade";
  // The fall takes it out of the scene, so this waits on the reference and no longer reads
  // `enemy`.
  EXPECT_GE(until([&] { return gone(ref); }, 120), 0);
}

TEST_F(EnemyDeath, ASlidingShellDiesInATrap) {
  content = [this](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    enemy = enemyAt(s, "turtlePrefab_Map1", 2, 0);
    eng::Entity* trap = s.createEntity("Trap");
    trap->tag = "Trap";
    trap->setPosition({8, 0.5f, 0});
    trap->addComponent<eng::BoxCollider>()->setTrigger(true);
    // Awakened last, once the tag, the position and the trigger flag are set.
    s.awaken(trap);
  };
  start();
  ASSERT_GE(until([&] { return enemy->Started(); }), 0);
  enemy->DecreaseLife();
  // The life lost above makes it a shell, which is what can slide. False sends it right, towards
  // the trap; at a shell's speed of 19 the 6 units take about 0.32 s, well inside the 60 frames
  // allowed.
  enemy->Slide(false);
  ASSERT_GE(until([&] { return enemy->isDead(); }, 60), 0);
  EXPECT_TRUE(enemy->render->flipY);
  EXPECT_EQ(score(), 100);
}

TEST_F(EnemyDeath, BulletsKillAtOnceOrOneLifeAtATimeAndAreAlwaysSpent) {
  struct Case {
    const char* slot;
    int bullets;      // to kill
    bool knockedOut;  // the first bullet kills with a knock-out; later ones end the last life
  };
  for (const Case c : {Case{"snailPrefab_Map1", 1, true}, Case{"crabPrefab", 3, false}}) {
    startWith(c.slot);
    for (int i = 0; i < c.bullets; ++i) {
      ASSERT_FALSE(enemy->isDead()) << c.slot << " before bullet " << i + 1;
      game::BulletController* b = shoot();
      ASSERT_NE(b, nullptr);
      ASSERT_GE(until([&] { return !b->isActive; }, 30), 0) << c.slot << ": bullet " << i + 1 << " is spent";
      // This also runs after the last bullet, so it has to stay shorter than the time a dead enemy
      // remains in the scene: `enemy` is read again below.
      runFor(1.0);  // past the crab's blink
    }
    EXPECT_TRUE(enemy->isDead()) << c.slot;
    EXPECT_EQ(enemy->render->flipY, c.knockedOut) << c.slot;
    EXPECT_EQ(score(), 100) << c.slot;
  }
}

TEST_F(EnemyDeath, AfterAHitTheBlinkAbsorbsBulletsFor08Seconds) {
  startWith("crabPrefab");
  enemy->DecreaseLife();
  EXPECT_EQ(enemy->lifes, 2);
  EXPECT_TRUE(enemy->GetProtected());
  game::BulletController* b = shoot();
  ASSERT_GE(until([&] { return !b->isActive; }, 30), 0);
  EXPECT_EQ(enemy->lifes, 2) << "absorbed";
  const int left = until([&] { return !enemy->GetProtected(); }, 120);
  // 0.8 s is 48 frames at 60 a second. If the bullet is absorbed after 6 of them, about 42 are
  // left, and the bounds below accept totals of roughly 46 to 51.
  const double protectedFor = (left + 6) * kFrame;  // the bullet's flight took 6 frames or more
  EXPECT_GE(protectedFor, 0.8 - 2 * kFrame);
  EXPECT_LE(protectedFor, 0.8 + 3 * kFrame);
  EXPECT_FLOAT_EQ(enemy->render->color().a, 1) << "ends fully opaque";
}

TEST_F(EnemyDeath, AnUnkillableEnemySoaksUpTheShot) {
  startWith("snailPrefab_Map1", [](EnemyControllerBase& e) { e.isKillable = false; });
  game::BulletController* b = shoot();
  ASSERT_GE(until([&] { return !b->isActive; }, 30), 0);
  EXPECT_FALSE(enemy->isDead());
  EXPECT_EQ(score(), 0);
}

TEST_F(EnemyDeath, AShooterFiresAfterWalkLoopThreeThenEveryTwoLoops) {
  cameraX = 5;
  startWith("cannonPrefab", [](EnemyControllerBase& e) {
    e.shotEveryLoopCount = 2;
    e.animationSpeed = 0.1f;
  });
  // One walk frame: each walk step ends a loop. Loops 1-3, two shot frames (the bullet follows the
  // last), loops 4-5, two shot frames, ...
  std::vector<double> shots;
  // With 0.1 s steps the first shot is due after three loops and two shot frames, 0.5 s, and later
  // ones after two loops and two shot frames, 0.4 s. Shots near 0.5, 0.9, 1.3 and 1.7 s fit into
  // the 2 s watched, more than the three needed.
  const double t0 = eng::Time::time();
  int seen = 0;
  while (eng::Time::time() - t0 < 2.0) {
    frames(1);
    const int now = countNamed("cannonBallPrefab");
    // Only a rise in the count is a shot. `seen` follows the count down as well, so a ball that
    // has left the scene does not hide the next one.
    if (now > seen) shots.push_back(eng::Time::time() - t0);
    seen = now;
  }
  // Each 0.1-s step may run a frame late (timed calls run on whole frames).
  ASSERT_GE(shots.size(), 3u);
  EXPECT_GE(shots[0], 0.5 - kFrame);
  // Five steps may each be a frame late, with one frame to spare; the intervals below have four
  // steps and so allow 5 frames.
  EXPECT_LE(shots[0], 0.5 + 6 * kFrame);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 0.4 - kFrame);
    EXPECT_LE(shots[i] - shots[i - 1], 0.4 + 5 * kFrame);
  }
  EXPECT_TRUE(enemy->isPaused()) << "a snowman stands its ground";
}

TEST_F(EnemyDeath, TheSnowballFliesLeftAndGoesOnceOutOfSight) {
  cameraX = 5;
  startWith("snailPrefab_Map1");
  eng::Entity* ball = scene().instantiate("cannonBallPrefab", {10, 1, 0});
  eng::Ref<eng::Entity> ref(ball);
  frames(3);
  EXPECT_NEAR(ball->getComponent<eng::Rigidbody>()->velocity().x, -10, 1e-4);
  // Waits for the reference itself to empty, which is stricter than gone(): a mere request to
  // destroy the ball is not enough.
  EXPECT_GE(until([&] { return !ref; }, 300), 0);
}

}  // namespace
