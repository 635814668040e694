// The trampoline's bounce under the real player, and the swim bubble's rise.
#include <cmath>

#include "EntityFixture.h"
#include "game/entities/Trampoline.h"

namespace {

// Scene setup for the bounce and bubble tests. The trampoline pointer stays null until the content
// callback has run, and each later scene built by that callback points it at the new trampoline.
class Springs : public EntityFixture {
 protected:
  game::Trampoline* trampoline = nullptr;

  // The player begins at y 3 over a surface that rests at 1.5, so it falls onto the spring
  // unaided. The content callback must be set before start().
  void startOverTrampoline() {
    withPlayer = true;
    playerAt = {5, 3};
    content = [this](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      trampoline = s.instantiate("trampolinePrefab", {5, 0, 0})->getComponent<game::Trampoline>();
    };
    start();
  }
};

TEST_F(Springs, ALandingSinksTheSurfaceAndThePlayer09AndThrowsAt60After04Seconds) {
  startOverTrampoline();
  ASSERT_GE(until([&] { return trampoline->started; }, 120), 0);
  // Timing runs from the first frame on which the bounce is seen to have started, so the 0.4
  // seconds below are allowed four frames of slack.
  const double landed = eng::Time::time();
  const float y0 = player().entity().position().y;
  const eng::Vec2 rest = trampoline->initOffset;
  int thrownFrames = -1;
  float lowest = y0, surfaceLowest = rest.y;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const eng::Vec2 v = player().rigid->velocity();
    lowest = std::fmin(lowest, player().entity().position().y);
    surfaceLowest = std::fmin(surfaceLowest, trampoline->coll->offset().y);
    // The velocity must be exactly (0, 60) on some frame. If that never happens within 60 frames,
    // thrownFrames stays -1 and the assertion below fails.
    if (v.y == 60 && v.x == 0) {
      thrownFrames = i;
      break;
    }
  }
  ASSERT_GE(thrownFrames, 0) << "thrown straight up at 60";
  EXPECT_NEAR(eng::Time::time() - landed, 0.4, 4 * kFrame);
  EXPECT_NEAR(rest.y - surfaceLowest, 0.9f, 1e-4) << "three steps of 0.3";
  EXPECT_NEAR(lowest, 1.5f - 0.9f, 0.1f) << "the player rode the surface (1.5 up at rest) down";
  EXPECT_GT(y0, lowest);
  EXPECT_EQ(trampoline->coll->offset(), rest) << "back at rest";
  EXPECT_EQ(trampoline->render->sprite()->name, "trampoline_0");
  EXPECT_FALSE(trampoline->started);
}

// The throw must carry the player up whatever its size: the surface coming back to rest must not
// land inside a short body and push it down again.
TEST_F(Springs, APlayerDroppedOnItIsThrownHighUpSmallOrBig) {
  for (const int lifes : {1, 2}) {
    withPlayer = true;
    // The player starts ten units left of the spring, so growing is over before it is moved above
    // the trampoline.
    playerAt = {-5, 0.2f};
    content = [this](eng::Scene& s) {
      groundBox(s, -20, 0, 100);
      trampoline = s.instantiate("trampolinePrefab", {5, 0, 0})->getComponent<game::Trampoline>();
    };
    start();
    if (lifes > 1) {
      player().IncreaseLifeTo(lifes);
      ASSERT_GE(until([&] { return !player().growingUp; }, 300), 0);
    }
    ASSERT_EQ(player().GetLifesCount(), lifes);
    player().entity().setPosition({5, 3, 0});
    ASSERT_GE(until([&] { return trampoline->started; }, 120), 0) << lifes;
    const float top = 1.5f;  // the surface at rest
    float highest = -100;
    for (int i = 0; i < 120; ++i) {
      frames(1);
      highest = std::fmax(highest, player().entity().position().y);
    }
    EXPECT_GE(highest - top, 5) << "power level " << lifes << ": the feet rise well above the spring";
    EXPECT_EQ(trampoline->coll->offset(), trampoline->initOffset) << lifes;
  }
}

TEST_F(Springs, LeavingDuringTheCompressionMeansNoThrowButTheSpringStillFinishes) {
  startOverTrampoline();
  ASSERT_GE(until([&] { return trampoline->started; }, 120), 0);
  // Eight frames fall well within the 0.4 second compression, so the player leaves before the
  // throw is due.
  frames(8);
  player().entity().setPosition({10, 0.2f, 0});  // off it, onto the ground beside
  player().rigid->setVelocity({0, 0});
  for (int i = 0; i < 40; ++i) {
    frames(1);
    // The limit is half the throw speed of 60, so small movements pass and a throw does not.
    EXPECT_LT(player().rigid->velocity().y, 30) << "no throw";
  }
  EXPECT_FALSE(trampoline->started);
  EXPECT_EQ(trampoline->coll->offset(), trampoline->initOffset);
}

TEST_F(Springs, ADeadPlayerStartsNoBounce) {
  startOverTrampoline();
  player().isDead = true;
  runFor(1.0);
  EXPECT_FALSE(trampoline->started);
}

// The bubble goes at y 15. From 5 that is 10 units in one second, from -5 it is 20 units in two,
// and the halfway heights are 10 and 5.
TEST_F(Springs, ABubbleRisesTenUnitsASecondToTheTopAndGoes) {
  struct Case {
    float y0;
    double seconds;
  };
  for (const Case c : {Case{5, 1.0}, Case{-5, 2.0}}) {
    start();
    eng::Entity* bubble = scene().instantiate("swimBubblePrefab", {3, c.y0, 0});
    // The reference turns false once the bubble is gone. The raw pointer is read only before that,
    // at the halfway point.
    eng::Ref<eng::Entity> ref(bubble);
    runFor(c.seconds / 2);
    EXPECT_NEAR(bubble->position().y, (c.y0 + 15) / 2, 0.25f) << c.y0;
    const int more = until([&] { return !ref; }, 300);
    EXPECT_NEAR(c.seconds / 2 + more * kFrame, c.seconds, 3 * kFrame) << c.y0;
  }
}

}  // namespace
