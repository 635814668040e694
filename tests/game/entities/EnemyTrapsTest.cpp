// The traps of the castles and caves, through the real loop: the falling block, the turning chains,
// the saw, and the stones and cannon balls that enemies release.
#include <cmath>

#include "EntityFixture.h"
#include "game/entities/enemies/traps/EnemyChain.h"
#include "game/entities/enemies/traps/EnemyFallingBlock.h"
#include "game/entities/enemies/walkers/EnemyGhostSpawner.h"

namespace {

using game::EnemyControllerBase;

class Traps : public EntityFixture {
 protected:
  float spin(const EnemyControllerBase* e) const { return e->entity().localRotation().z; }
};

// A block hung 4 above the ground at x = 10, the player standing `playerX` along.
class FallingBlock : public Traps {
 protected:
  EnemyControllerBase* block = nullptr;
  void startWithPlayerAt(float playerX) {
    withPlayer = true;
    playerAt = {playerX, 0};
    content = [this](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      block = enemyAt(s, "fallingBlockPrefab", 10, 5);
    };
    start();
  }
  game::EnemyFallingBlock& kind() { return *block->entity().getComponent<game::EnemyFallingBlock>(); }
};

TEST_F(FallingBlock, DropsOnlyOnceThePlayerIsWithinFourUnits) {
  struct Case {
    float playerX;
    bool drops;
  };
  for (const Case c : {Case{5.9f, false}, Case{6.0f, true}, Case{14.0f, true}, Case{14.2f, false}}) {
    startWithPlayerAt(c.playerX);
    player().rigid->setVelocity({0, 0});
    runFor(1.5);
    const float y = block->entity().position().y;
    if (c.drops) {
      EXPECT_LT(y, 2) << "player at " << c.playerX;
    } else {
      EXPECT_FLOAT_EQ(y, 5) << "player at " << c.playerX;
    }
  }
}

TEST_F(FallingBlock, LandsAsStillGroundThatNoLongerHurts) {
  startWithPlayerAt(-5);
  runFor(0.5);
  EXPECT_FLOAT_EQ(block->entity().position().y, 5) << "hangs while the player is far";
  player().entity().setPosition({7, 0.1f, 0});
  ASSERT_GE(until([&] { return kind().landed(); }, 120), 0);
  runFor(0.5);
  const eng::Vec3 landed = block->entity().position();
  // Its box is 1.9 high about its centre: it rests on the ground's top at 0.
  EXPECT_NEAR(landed.y, 0.95f, 0.1f);
  EXPECT_EQ(block->entity().tag, "Physics");
  EXPECT_TRUE(block->isDead());
  EXPECT_EQ(block->entity().findChild("EnemySensor"), nullptr) << "its harmful sensor is gone";
  runFor(1);
  EXPECT_EQ(block->entity().position(), landed) << "it stays put";

  // The player walks into it, then stands on top of it, unhurt.
  player().lifes = 2;
  player().entity().setPosition({landed.x - 2, 0.1f, 0});
  player().rigid->setVelocity({4, 0});
  runFor(0.5);
  EXPECT_EQ(player().GetLifesCount(), 2);
  EXPECT_LT(player().entity().position().x, landed.x - 0.9f) << "it is a wall now";
  player().entity().setPosition({landed.x, landed.y + 2.5f, 0});
  player().rigid->setVelocity({0, 0});
  runFor(1);
  EXPECT_EQ(player().GetLifesCount(), 2);
  EXPECT_FALSE(player().GetDead());
  EXPECT_NEAR(player().entity().position().y, landed.y + 0.95f, 0.1f) << "stands on it";
}

TEST_F(FallingBlock, HurtsAPlayerItFallsOnto) {
  startWithPlayerAt(10);
  player().lifes = 2;
  player().rigid->setVelocity({0, 0});
  ASSERT_GE(until([&] { return player().GetLifesCount() == 1; }, 90), 0);
}

// A chain anchored 2.5 above the ground at x = 11, the bar pointing right; the player may stand
// below its anchor, where the bar passes after a quarter turn clockwise.
class Chain : public Traps {
 protected:
  std::vector<EnemyControllerBase*> chains;
  void startWith(std::vector<float> xs, std::function<void(game::EnemyChain&)> tune = nullptr) {
    content = [this, xs, tune](eng::Scene& s) {
      groundBox(s, -20, 0, 200);
      for (float x : xs) {
        EnemyControllerBase* c = enemyAt(s, "chainPrefab", x, 2.5f);
        if (tune) tune(*c->entity().getComponent<game::EnemyChain>());
        chains.push_back(c);
      }
    };
    start();
  }
};

TEST_F(Chain, TurnsAtItsAngleASecondOnceInView) {
  cameraX = -60;
  startWith({11}, [](game::EnemyChain& c) {
    c.StaticSpeed = true;
    c.rotateAngle = 60;
    c.direction = 1;
  });
  runFor(1);
  EXPECT_EQ(spin(chains[0]), 0) << "still while out of view";
  moveCamera(0);
  ASSERT_GE(until([&] { return chains[0]->Started(); }, 10), 0);
  const float from = spin(chains[0]);
  runFor(1.5);
  EXPECT_NEAR(spin(chains[0]) - from, -90, 1.5);
}

TEST_F(Chain, EachChainPicksItsOwnSpeedAndWay) {
  startWith({-12, -8, -4, 0, 4, 8, 12});
  frames(2);
  std::vector<float> before;
  for (auto* c : chains) before.push_back(spin(c));
  runFor(1);
  int clockwise = 0, other = 0;
  for (size_t i = 0; i < chains.size(); ++i) {
    const float turned = spin(chains[i]) - before[i];
    EXPECT_GE(std::fabs(turned), 49) << i;
    EXPECT_LE(std::fabs(turned), 80) << i;
    (turned < 0 ? clockwise : other)++;
  }
  EXPECT_GT(clockwise, 0);
  EXPECT_GT(other, 0);
}

TEST_F(Chain, ItsBarHurtsWhereItHasTurnedTo) {
  withPlayer = true;
  playerAt = {11.4f, 0};
  startWith({11}, [](game::EnemyChain& c) {
    c.StaticSpeed = true;
    c.rotateAngle = 60;
    c.direction = 1;
  });
  player().lifes = 2;
  runFor(0.5);
  EXPECT_EQ(player().GetLifesCount(), 2) << "the bar still points away";
  ASSERT_GE(until([&] { return player().GetLifesCount() == 1; }, 90), 0);
  EXPECT_LT(spin(chains[0]), -45) << "hit once the bar had come down";
}

TEST_F(Traps, TheSawTurnsItsAngleEveryFrameAndStandsStillInThePause) {
  EnemyControllerBase* saw = nullptr;
  cameraX = 100;  // it needs no one to see it
  content = [&](eng::Scene& s) { saw = enemyAt(s, "sawPrefab", 10, 3); };
  start();
  const float from = spin(saw);
  frames(10);
  EXPECT_NEAR(spin(saw) - from, 60, 0.01);
  eng::Time::setTimeScale(0);
  frames(10);
  EXPECT_NEAR(spin(saw) - from, 60, 0.01);
}

TEST_F(Traps, AStoneFallsStraightDownThroughTheGroundAndLeavesTheLevel) {
  eng::Entity* stone = nullptr;
  content = [&](eng::Scene& s) {
    groundBox(s, -20, 0, 100);
    stone = s.instantiate("stonePrefab", {5, 6, 0});
  };
  start();
  const eng::Vec3 from = stone->position();
  runFor(0.5);
  EXPECT_FLOAT_EQ(stone->position().x, from.x);
  EXPECT_NEAR(from.y - stone->position().y, 7.5, 0.4);
  EXPECT_EQ(stone->getComponent<eng::Rigidbody>()->velocity(), (eng::Vec2{0, -15}));
  ASSERT_GE(until([&] { return countNamed("stonePrefab") == 0; }, 120), 0) << "removed below the level";
}

// The birds of worlds 3 and 4 drop stones on whoever walks below; those of worlds 1 and 2 never do.
TEST_F(Traps, BirdsOfTheLaterWorldsDropStones) {
  struct Case {
    const char* slot;
    bool drops;
  };
  for (const Case c : {Case{"birdPrefab", false}, Case{"birdPrefab_Map2", false},
                       Case{"birdPrefab_Map3", true}, Case{"birdPrefab_Map4", true}}) {
    EnemyControllerBase* bird = nullptr;
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      bird = enemyAt(s, c.slot, 4, 5);
    };
    start();
    eng::Entity* stone = nullptr;
    for (int i = 0; i < 600 && !stone; ++i) {
      frames(1);
      scene().forEachEntity([&](eng::Entity& e) {
        if (e.name == "stonePrefab" && !e.destroyRequested()) stone = &e;
      });
    }
    EXPECT_EQ(stone != nullptr, c.drops) << c.slot;
    if (!stone) continue;
    EXPECT_NEAR(stone->position().y, bird->entity().position().y - 0.7f, 0.4f) << "from under the bird";
    const float y = stone->position().y;
    runFor(0.2);
    EXPECT_NEAR(y - stone->position().y, 3, 0.4) << c.slot << " falls at 15 units/s";
  }
}

class Ghosts : public EntityFixture {
 protected:
  game::EnemyGhostSpawner* spawner = nullptr;
  int ghosts() { return countNamed("ghostPrefab"); }
  void startHaunted() {
    withPlayer = true;
    playerAt = {0, 0};
    content = [this](eng::Scene& s) {
      groundBox(s, -20, 0, 200);
      spawner = s.createEntity("GhostSpawner")->addComponent<game::EnemyGhostSpawner>();
    };
    start();
  }
};

TEST_F(Ghosts, CastleLevelsAreHaunted) {
  for (int level : {10, 20, 40, 80}) EXPECT_TRUE(game::EnemyGhostSpawner::hauntsLevel(level)) << level;
  for (int level : {1, 9, 11, 21, 0, 85}) EXPECT_FALSE(game::EnemyGhostSpawner::hauntsLevel(level)) << level;
}

// A ghost appears above the view ahead of the player after 5 s, drops to hang over the player,
// sweeps away and is gone; the next comes 10 s after the first, never two at a time.
TEST_F(Ghosts, OneGhostAtATimeAppearsAboveTheViewAheadOfThePlayer) {
  startHaunted();
  player().rigid->setVelocity({0, 0});
  player().isProtected = true;  // the sweep passes through the player without ending the level
  runFor(4.8);
  EXPECT_EQ(ghosts(), 0);
  ASSERT_GE(until([&] { return ghosts() == 1; }, 30), 0);
  const eng::Entity* ghost = spawner->lastGhost();
  const eng::Camera2D* cam = camera->getComponent<eng::Camera2D>();
  EXPECT_NEAR(ghost->position().x, player().entity().position().x + 5, 0.5);
  EXPECT_GT(ghost->position().y, cam->viewHeight() * 0.5f) << "above the view";
  int most = 0, arrivals = 0, before = 1;
  for (int i = 0; i < 60 * 12; ++i) {
    frames(1);
    const int now = ghosts();
    most = std::max(most, now);
    arrivals += now > before;
    before = now;
  }
  EXPECT_EQ(most, 1);
  EXPECT_EQ(arrivals, 1) << "the first swept away, and 10 s after it came the second";
}

// From the boss's defeat the level is won; the 3 s until its result must not cost the player a life.
TEST_F(Ghosts, NoneComeOnceTheBossIsBeaten) {
  for (const bool beaten : {false, true}) {
    EnemyControllerBase* boss = nullptr;
    withPlayer = true;
    playerAt = {0, 0};
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 200);
      spawner = s.createEntity("GhostSpawner")->addComponent<game::EnemyGhostSpawner>();
      boss = enemyAt(s, "boss1Prefab", 40, 0.5f);
    };
    start();
    player().rigid->setVelocity({0, 0});
    player().isProtected = true;
    runFor(3.5);  // the first ghost is due at 5 s, in the 3 s between a defeat now and the result
    if (beaten) boss->lifes = 0;
    runFor(2.5);
    EXPECT_EQ(ghosts(), beaten ? 0 : 1) << (beaten ? "beaten" : "still standing");
  }
}

TEST_F(Ghosts, NoneComeToADeadPlayer) {
  startHaunted();
  player().rigid->setVelocity({0, 0});
  player().isDead = true;
  runFor(6);
  EXPECT_EQ(ghosts(), 0);
}

// The vertical bird of every world climbs 4 units above where it was placed and comes back down.
TEST_F(Traps, TheVerticalBirdFliesUpAndDownInPlace) {
  for (const char* slot : {"verticalBirdPrefab", "verticalBirdPrefab_Map2", "verticalBirdPrefab_Map3"}) {
    EnemyControllerBase* bird = nullptr;
    content = [&](eng::Scene& s) { bird = enemyAt(s, slot, 4, 2); };
    start();
    float low = 100, high = -100;
    for (int i = 0; i < 60 * 4; ++i) {
      frames(1);
      low = std::min(low, bird->entity().position().y);
      high = std::max(high, bird->entity().position().y);
      EXPECT_FLOAT_EQ(bird->entity().position().x, 4) << slot;
    }
    EXPECT_NEAR(low, 2, 0.1) << slot;
    EXPECT_NEAR(high, 6, 0.1) << slot;
  }
}

// The snowman's ball keeps its launch speed whatever it passes through, and from its second frame
// spins 5 degrees a frame.
TEST_F(Traps, ACannonBallFliesLeftAtTenThroughWallsSpinningFiveDegreesAFrame) {
  eng::Entity* ball = nullptr;
  cameraX = 5;
  content = [&](eng::Scene& s) {
    wall(s, {6, 1}, {1, 4});
    ball = s.instantiate("cannonBallPrefab", {10, 1, 0});
  };
  start();
  const float spun = ball->localRotation().z;
  const float x = ball->position().x;
  runFor(0.5);
  EXPECT_NEAR(x - ball->position().x, 5, 0.25) << "through the wall at 10 units/s";
  EXPECT_FLOAT_EQ(ball->position().y, 1);
  EXPECT_NEAR(ball->localRotation().z - spun, 5 * 30, 0.01);
}

}  // namespace
