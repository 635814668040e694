// The traps of the castles and caves, through the real loop: the falling block, the turning chains,
// the saw, and the stones and cannon balls that enemies release.
#include <cmath>

#include "EntityFixture.h"
#include "game/entities/enemies/EnemyChain.h"
#include "game/entities/enemies/EnemyFallingBlock.h"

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

}  // namespace
