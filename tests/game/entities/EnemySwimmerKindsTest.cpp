// The water's swimmers: the sea fish's end of the line and the octopus's chase.
#include <cmath>

#include "KindFixture.h"

namespace {

using game::EnemyControllerBase;

// Places one swimmer per scene, runs frames and judges it by position, speed and whether its
// entity still exists. An eng::Ref taken right after start() tells when the entity is gone, and it
// has to be checked before the raw enemy pointer is read again. The octopus test reloads the scene
// for each case, so its pointers are set afresh inside the loop.
class SwimmerKinds : public KindFixture {};

TEST_F(SwimmerKinds, ASeaFishSwimsLeftAndIsGoneFourUnitsIntoTheBonusArea) {
  cameraX = 108;
  EnemyControllerBase* fish = nullptr;
  content = [&](eng::Scene& s) { fish = enemyAt(s, "seaFishPrefab_Map2", 112, -2); };
  hub.bonusMapPosition = 100;
  start();
  eng::Ref<eng::Entity> ref(&fish->entity());
  const float speed = fish->movementVelocity;
  float lastX = x(*fish);
  const int gone = until(
      [&] {
        // Read only while the fish exists, so lastX keeps the final position before removal:
        // bonusMapPosition 100 plus 4 is 104.
        if (ref) lastX = x(*fish);
        return !ref;
      },
      10 * 60);
  ASSERT_GE(gone, 0);
  EXPECT_LE(lastX, 104.0f + 0.1f);
  EXPECT_GT(lastX, 104.0f - 0.1f);
  // From 112 to 104 is 8 units, so the time taken should be 8 / speed.
  EXPECT_NEAR(gone * kFrame, 8 / speed, 0.1);
}

TEST_F(SwimmerKinds, TheOctopusThrustsTowardsThePlayerOnlyUntilThePlayerHasLeftTheBonusArea) {
  struct Case {
    const char* name;
    bool exited;
  };
  for (const Case c : {Case{"in the bonus area", false}, Case{"left it", true}}) {
    withPlayer = true;
    playerAt = {6, 0};
    EnemyControllerBase* octopus = nullptr;
    content = [&](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      octopus = enemyAt(s, "octopusPrefab", 10, -6);
    };
    start();
    // Set after start(), because the player exists only once the scene is built.
    player().exitedBonus = c.exited;
    eng::Ref<eng::Entity> ref(&octopus->entity());
    float top = y(*octopus);
    float lowest = top;
    bool leftward = false;
    for (int i = 0; i < 4 * 60 && ref; ++i) {
      frames(1);
      // The frame just run may have removed the octopus, so the loop condition alone would be
      // checked too late.
      if (!ref) break;
      top = std::fmax(top, y(*octopus));
      lowest = std::fmin(lowest, y(*octopus));
      leftward |= vx(*octopus) < -1;
    }
    if (c.exited) {
      EXPECT_NEAR(top, -6, 1e-3) << c.name << ": never rises";
      EXPECT_TRUE(!ref || lowest < -8) << c.name << ": sinks";
    } else {
      EXPECT_GT(top, -2) << c.name << ": thrusts up";
      EXPECT_TRUE(leftward) << c.name << ": towards the player on its left";
      EXPECT_TRUE(ref) << c.name << ": keeps swimming";
    }
  }
}

}  // namespace
