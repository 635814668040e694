// Moving platforms through the real loop: their tracks, their start near the view, and the player
// standing, walking and sinking on them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/entities/CirclingPlatforms.h"
#include "game/entities/MovingPlatformHorizontal.h"
#include "game/entities/MovingPlatformVertical.h"
#include "game/entities/MovingPlatformVerticalMulti.h"
#include "game/entities/MovingPlatformZigZag.h"
#include "game/templates/PlatformTemplates.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class MovingPlatforms : public PlayerFixture {
 protected:
  eng::Entity* platform = nullptr;

  void SetUp() override {
    PlayerFixture::SetUp();
    game::registerPlatformTemplates(engine.templates());
  }

  // A platform of `slot` at `at`, with the player standing on it when `onIt` (else far left on the
  // ground) and the view centred on the platform so that it starts at once.
  void startWith(const char* slot, eng::Vec2 at, bool onIt, int distance = 10, float riderDx = 0) {
    extraContent = [=, this](eng::Scene& s) {
      platform = s.instantiate(slot, {at.x, at.y, 0});
      if (auto* h = platform->getComponent<game::MovingPlatformHorizontal>()) h->distance = distance;
      s.findWithTag("MainCamera")->setPosition({at.x, 0, 0});
    };
    options.spawn = onIt ? eng::Vec2{at.x + riderDx, at.y + 0.25f} : eng::Vec2{0, 0};
    start();
  }

  eng::Rigidbody& platformBody() { return *platform->getComponent<eng::Rigidbody>(); }
  eng::Vec2 at() { return platform->position().xy(); }
};

TEST_F(MovingPlatforms, AHorizontalOneTravelsBetweenItsStartAndItsDistanceAndTurnsAtBothEnds) {
  startWith("horizontalPlatofrmPrefab", {50, 4}, false);
  float lo = at().x, hi = at().x;
  int turns = 0;
  float lastVx = platformBody().velocity().x, topSpeed = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    frames(1);
    lo = std::min(lo, at().x);
    hi = std::max(hi, at().x);
    const float vx = platformBody().velocity().x;
    turns += (vx > 0) != (lastVx > 0) && lastVx != 0;
    lastVx = vx;
    topSpeed = std::max(topSpeed, std::fabs(vx));
    EXPECT_FLOAT_EQ(at().y, 4) << "frame " << i;
  }
  EXPECT_GE(lo, 50 - 1e-3f);
  EXPECT_LE(hi, 60 + 1e-3f);
  EXPECT_NEAR(lo, 50, 1e-3f) << "comes back to its start";
  EXPECT_NEAR(hi, 60, 1e-3f) << "reaches its far end";
  EXPECT_GE(turns, 4) << "8 s at 6..8 units a second over 10 units";
  EXPECT_GE(topSpeed, 6);
  EXPECT_LE(topSpeed, 8);
}

TEST_F(MovingPlatforms, APlatformWaitsUntilTheViewComesNear) {
  startWith("horizontalPlatofrmPrefab", {50, 4}, false);
  eng::Entity* camera = scene().findWithTag("MainCamera");
  camera->setPosition({50 - hub.cameraWidth, 0, 0});  // a whole view away
  platform->getComponent<game::MovingPlatformHorizontal>()->setStarted(false);
  platformBody().setVelocity({0, 0});
  runFor(1);
  EXPECT_FLOAT_EQ(at().x, platform->getComponent<game::MovingPlatformHorizontal>()->initX);
  camera->setPosition({50 - 0.7f * hub.cameraWidth, 0, 0});
  runFor(0.5);
  EXPECT_GT(at().x, 52);
}

TEST_F(MovingPlatforms, ADistanceOfZeroOrLessLeavesItStanding) {
  for (const int distance : {0, -5}) {
    SCOPED_TRACE(distance);
    startWith("horizontalPlatofrmPrefab", {30, 4}, false, distance);
    runFor(2);
    EXPECT_FLOAT_EQ(at().x, 30);
  }
}

// The carry must be exact and smooth: the drawn positions between two steps keep the same gap too.
TEST_F(MovingPlatforms, AStandingPlayerRidesAHorizontalOneExactly) {
  startWith("horizontalPlatofrmPrefab", {20, 3}, true);
  ASSERT_GE(until([&] { return player().feetContact > 0; }, 60), 0);
  frames(5);
  const float gap = pos().x - at().x;
  float lo = at().x, hi = at().x;
  for (int i = 0; i < 5 * 60; ++i) {
    frames(1);
    ASSERT_NEAR(pos().x - at().x, gap, 1e-4f) << "frame " << i;
    for (const double alpha : {0.25, 0.5, 0.75})
      ASSERT_NEAR(body().interpolatedPosition(alpha).x - platformBody().interpolatedPosition(alpha).x, gap,
                  1e-4f)
          << "frame " << i << ", drawn at " << alpha;
    ASSERT_GT(player().feetContact, 0) << "frame " << i;
    lo = std::min(lo, at().x);
    hi = std::max(hi, at().x);
  }
  EXPECT_GT(hi - lo, 9.9f) << "rode the whole track, both turns included";
}

TEST_F(MovingPlatforms, AWalkingPlayerIsNotShiftedByIt) {
  startWith("horizontalPlatofrmPrefab", {20, 3}, true);
  ASSERT_GE(until([&] { return player().feetContact > 0; }, 60), 0);
  frames(10);  // the platform is under way, to the right
  ASSERT_GT(platformBody().velocity().x, 0);
  press(SDL_SCANCODE_LEFT);
  frames(2);
  int checked = 0;
  for (int i = 0; i < 30; ++i) {
    const float x0 = pos().x;
    const uint64_t s0 = world->stepCount();
    frames(1);
    const auto* base = platform->getComponent<game::MovingPlatformHorizontal>();
    if (!base->collidesWithPlayer || player().feetContact == 0) break;
    const float steps = static_cast<float>(world->stepCount() - s0);
    EXPECT_NEAR(pos().x - x0, steps * body().velocity().x * 0.02f, 1e-3f) << "frame " << i;
    ++checked;
  }
  EXPECT_GE(checked, 3);
  release(SDL_SCANCODE_LEFT);
}

// The platform's speed is drawn between 6 and 8 when it is made; each seed gives another, and with
// them another last step before the top (some of them short enough to have thrown the rider off).
class VerticalPlatformSpeeds : public MovingPlatforms, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(VerticalPlatformSpeeds, AVerticalOneRisesToSevenAndSinksBackCarryingThePlayerDownAtOnce) {
  eng::Random::seed(GetParam());
  startWith("verticalPlatofrmPrefab", {10, 2}, true);
  const float speed = platform->getComponent<game::MovingPlatformVertical>()->VerticalVelocity;
  SCOPED_TRACE("speed " + std::to_string(speed));
  ASSERT_GE(speed, 6);
  ASSERT_LE(speed, 8);
  ASSERT_GE(until([&] { return player().feetContact > 0; }, 60), 0);
  float lo = at().y, hi = at().y;
  int downTurns = 0, upTurns = 0;
  float lastVy = platformBody().velocity().y;
  for (int i = 0; i < 6 * 60; ++i) {
    frames(1);
    lo = std::min(lo, at().y);
    hi = std::max(hi, at().y);
    const float vy = platformBody().velocity().y;
    if (lastVy > 0 && vy < 0) {
      ++downTurns;
      EXPECT_LE(body().velocity().y, vy + 1e-3f) << "the player sinks with it from the turn on, frame " << i;
    }
    upTurns += lastVy < 0 && vy > 0;
    lastVy = vy;
    ASSERT_GT(player().feetContact, 0) << "frame " << i;
    ASSERT_NEAR(pos().y - at().y, 0.25f, 0.2f) << "frame " << i;
  }
  EXPECT_NEAR(lo, 2, 1e-3f);
  EXPECT_NEAR(hi, 7, 1e-3f);
  EXPECT_GE(downTurns, 2);
  EXPECT_GE(upTurns, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, VerticalPlatformSpeeds, ::testing::Range<uint64_t>(1, 13));

TEST_F(MovingPlatforms, AVerticalOneWithNoRoomToRiseStandsStill) {
  startWith("verticalPlatofrmPrefab", {10, 7.5f}, false);
  runFor(1);
  EXPECT_FLOAT_EQ(at().y, 7.5f);
}

TEST_F(MovingPlatforms, AZigZagOneRunsBetweenItsSidesUpFourLegsAndDownFourWithItsRider) {
  startWith("zigZagPlatofrmPrefab", {20, 1}, false);
  auto* zz = platform->getComponent<game::MovingPlatformZigZag>();
  ASSERT_FLOAT_EQ(zz->initX, 18);
  float lo = at().x, hi = at().x, low = at().y, high = at().y;
  int sideTurns = 0, tops = 0, bottoms = 0;
  float lastVx = platformBody().velocity().x, lastVy = platformBody().velocity().y;
  for (int i = 0; i < 12 * 60; ++i) {
    frames(1);
    lo = std::min(lo, at().x);
    hi = std::max(hi, at().x);
    low = std::min(low, at().y);
    high = std::max(high, at().y);
    const eng::Vec2 v = platformBody().velocity();
    sideTurns += (v.x > 0) != (lastVx > 0) && v.x != 0 && lastVx != 0;
    tops += lastVy > 0 && v.y < 0;
    bottoms += lastVy < 0 && v.y > 0;
    if (v.x != 0) lastVx = v.x;
    lastVy = v.y;
  }
  EXPECT_GE(lo, 18 - 1e-3f);
  EXPECT_LE(hi, 22 + 1e-3f);
  EXPECT_NEAR(lo, 18, 1e-3f);
  EXPECT_NEAR(hi, 22, 1e-3f);
  EXPECT_NEAR(high, 1 + 16, 0.2f) << "four legs of 4 up";
  EXPECT_NEAR(low, 1, 0.2f) << "and back down to its start";
  // 16 up and 16 down at 6 a second: a round trip in about 5.3 s.
  EXPECT_EQ(tops, 2);
  EXPECT_EQ(bottoms, 2);
  EXPECT_GE(sideTurns, 12);
}

TEST_F(MovingPlatforms, AZigZagOneCarriesAStandingPlayerThroughItsTurns) {
  startWith("zigZagPlatofrmPrefab", {20, 1}, true, 10, -2);  // it starts 2 to the left
  ASSERT_GE(until([&] { return player().feetContact > 0; }, 60), 0);
  frames(3);
  const float gap = pos().x - at().x;
  for (int i = 0; i < 7 * 60; ++i) {
    frames(1);
    ASSERT_GT(player().feetContact, 0) << "frame " << i;
    ASSERT_NEAR(pos().x - at().x, gap, 1e-4f) << "frame " << i;
    ASSERT_NEAR(pos().y - at().y, 0.25f, 0.2f) << "frame " << i;
  }
}

// The fall is decided by the touch: a player gone again within the 0.05 s still drops it.
TEST_F(MovingPlatforms, AFallingOneTouchedOnlyBrieflyStillFallsAndIsGoneBelowTheLevel) {
  options.groundTo = 5;  // nothing under it
  startWith("gravityPlatofrmPrefab", {10, 2}, true);
  ASSERT_GE(until([&] { return player().feetContact > 0; }, 60), 0);
  body().setPosition({0, 0.1f});  // whisked off at once
  const float y0 = at().y;
  runFor(0.04);
  EXPECT_FLOAT_EQ(at().y, y0) << "still hanging";
  runFor(0.5);
  EXPECT_LT(at().y, y0 - 0.5f);
  eng::Ref<eng::Entity> gone = platform;
  ASSERT_GE(until([&] { return !gone; }, 600), 0) << "destroyed below -14";
}

TEST_F(MovingPlatforms, AFallingOneNobodyTouchesHangs) {
  startWith("gravityPlatofrmPrefab", {10, 2}, false);
  runFor(2);
  EXPECT_FLOAT_EQ(at().y, 2);
}

TEST_F(MovingPlatforms, AColumnPlatformSunkBelowTheLevelReappearsOneSpacingAboveTheHighest) {
  startWith("verticalMultiplePlatofrmPrefab", {30, 0}, false);
  auto* column = platform->getComponent<game::MovingPlatformVerticalMultiMain>();
  ASSERT_EQ(column->smalls.size(), 4u);
  std::vector<float> last;
  for (auto& e : column->smalls) last.push_back(e->position().y);
  EXPECT_NEAR(last[0], 14, 0.2f);
  EXPECT_NEAR(last[3], 14 - 3 * 7.8f, 0.2f);
  int wraps = 0;
  for (int i = 0; i < 12 * 60; ++i) {
    frames(1);
    for (size_t k = 0; k < 4; ++k) {
      const float y = column->smalls[k]->position().y;
      EXPECT_FLOAT_EQ(column->smalls[k]->position().x, 30);
      if (y > last[k]) {
        ++wraps;
        float highestOther = -100;
        for (size_t o = 0; o < 4; ++o)
          if (o != k) highestOther = std::max(highestOther, column->smalls[o]->position().y);
        EXPECT_NEAR(y, highestOther + 7.8f, 0.2f) << "frame " << i;
        EXPECT_EQ(column->last.get(), column->smalls[k].get());
        EXPECT_LT(last[k], -14);
      } else {
        EXPECT_GE(y, -14 - 0.25f);
      }
      last[k] = y;
    }
  }
  // 72 units sunk in 12 s: every platform went round at least twice.
  EXPECT_GE(wraps, 8);
}

// In step, each platform is the one before it turned a quarter clockwise about the centre.
TEST_F(MovingPlatforms, TheCirclingPlatformsGoRoundTheirOctagonAndKeepTheirSpacingOverAMinute) {
  startWith("quadPlatofrmPrefab", {30, 3}, false);
  auto* quad = platform->getComponent<game::PlatformQuad>();
  ASSERT_EQ(quad->smalls.size(), 4u);
  const float d = 6.25f;
  auto local = [&](size_t k) { return quad->smalls[k]->position().xy() - eng::Vec2{30, 3}; };
  float rightmost = -100, lowest = 100;
  for (int i = 0; i < 60 * 60; ++i) {
    frames(1);
    for (size_t k = 0; k < 4; ++k) {
      const eng::Vec2 p = local(k), next = local((k + 1) % 4);
      ASSERT_NEAR(next.x, p.y, 1e-3f) << "frame " << i << ", platform " << k;
      ASSERT_NEAR(next.y, -p.x, 1e-3f) << "frame " << i << ", platform " << k;
      ASSERT_LE(std::fabs(p.x) + std::fabs(p.y) * 0.5f, d + 1e-3f) << "inside the octagon, frame " << i;
    }
    rightmost = std::max(rightmost, local(0).x);
    lowest = std::min(lowest, local(0).y);
  }
  EXPECT_NEAR(rightmost, d, 1e-3f) << "went round";
  EXPECT_NEAR(lowest, -d, 1e-3f);
  // The arms follow their platforms.
  scene().forEachEntity([&](eng::Entity& e) {
    if (e.name != "CirclingArm") return;
    const auto* line = e.getComponent<eng::LineRenderer>();
    const float toHub = std::hypot(line->end.x - 30, line->end.y - 3);
    EXPECT_NEAR(toHub, 0, 1e-3f);
    bool onPlatform = false;
    for (auto& p : quad->smalls)
      onPlatform |= std::hypot(line->start.x - p->position().x, line->start.y - p->position().y) < 1e-3f;
    EXPECT_TRUE(onPlatform);
  });
}

// A standing rider stays on the platform with the same gap, whichever way the platform goes.
TEST_F(MovingPlatforms, ARiderStaysOnTheColumnTheCirclingAndTheSwingingPlatforms) {
  struct Case {
    const char* slot;
    eng::Vec2 at;          // where the group is placed
    eng::Vec2 rider;       // where the player stands at the start
    const char* platform;  // name of the platform entity ridden
    double seconds;
    float minTravel;  // how far the ridden platform goes meanwhile
  };
  const Case cases[] = {
      // The column's second platform starts 7.8 below the first (at 14) and sinks at 6 a second.
      {"verticalMultiplePlatofrmPrefab", {30, 0}, {30, 6.45f}, "ColumnPlatform", 1.0, 5.9f},
      // Platform 0 starts at the octagon's leftmost vertex, 6.25 left of the hub, and climbs.
      {"quadPlatofrmPrefab", {30, 3}, {23.75f, 3.25f}, "CirclingPlatform", 3.0, 8},
      // Hung 3 below its pivot, swinging 50 degrees either side.
      {"jointPlatofrmPrefab", {30, 6}, {30, 3.25f}, "SwingingPlatform", 4.0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    TearDown();
    SetUp();
    options.groundTo = 10;  // nothing under the platforms to stand on instead
    startWith(c.slot, c.at, false);
    // The platform the rider starts on: the one nearest to it.
    eng::Entity* ridden = nullptr;
    scene().forEachEntity([&](eng::Entity& e) {
      if (e.name != c.platform) return;
      const eng::Vec2 d = e.position().xy() - c.rider;
      if (!ridden || std::hypot(d.x, d.y) <
                         std::hypot(ridden->position().x - c.rider.x, ridden->position().y - c.rider.y))
        ridden = &e;
    });
    ASSERT_NE(ridden, nullptr);
    body().setPosition({ridden->position().x, ridden->position().y + 0.3f});
    ASSERT_GE(until([&] { return player().feetContact > 0; }, 30), 0);
    frames(3);
    const eng::Vec2 gap = pos().xy() - ridden->position().xy();
    const eng::Vec2 from = ridden->position().xy();
    float travel = 0;
    eng::Vec2 last = from;
    for (int i = 0; i < static_cast<int>(c.seconds * 60); ++i) {
      frames(1);
      const eng::Vec2 now = ridden->position().xy();
      travel += std::hypot(now.x - last.x, now.y - last.y);
      last = now;
      ASSERT_NEAR(pos().x - now.x, gap.x, 0.02f) << "frame " << i;
      ASSERT_NEAR(pos().y - now.y, gap.y, 0.15f) << "frame " << i;
    }
    EXPECT_GT(travel, c.minTravel);
  }
}

TEST_F(MovingPlatforms, TheSwingingPlatformSweepsItsArcBelowThePivotAndBack) {
  startWith("jointPlatofrmPrefab", {30, 6}, false);
  eng::Entity* swing = scene().find("SwingingPlatform");
  ASSERT_NE(swing, nullptr);
  EXPECT_NEAR(swing->position().x, 30, 1e-4f);
  EXPECT_NEAR(swing->position().y, 3, 1e-4f);
  float lo = 30, hi = 30;
  for (int i = 0; i < 8 * 60; ++i) {
    frames(1);
    const eng::Vec2 d = swing->position().xy() - eng::Vec2{30, 6};
    ASSERT_NEAR(std::hypot(d.x, d.y), 3, 1e-3f) << "on the arm's circle, frame " << i;
    ASSERT_LT(d.y, 0) << "below the pivot, frame " << i;
    lo = std::min(lo, swing->position().x);
    hi = std::max(hi, swing->position().x);
  }
  // 3 sin 50 degrees either side, and the swing repeats every 4 s: back at the bottom after 8 (within
  // a step of the swing's 4.1 units a second there, the motor starting at the first step).
  EXPECT_NEAR(hi - 30, 3 * std::sin(50 * 3.14159265f / 180), 0.02f);
  EXPECT_NEAR(30 - lo, 3 * std::sin(50 * 3.14159265f / 180), 0.02f);
  EXPECT_NEAR(swing->position().x, 30, 0.09f);
}

TEST(PlatformLooks, EachWorldAndTheCastlesHaveTheirOwnArt) {
  EXPECT_EQ(game::PlatformLooks::spriteFor(3, "long"), "platform_w1_long");
  EXPECT_EQ(game::PlatformLooks::spriteFor(25, "short"), "platform_w2_short");
  EXPECT_EQ(game::PlatformLooks::spriteFor(70, "fall"), "platform_castle_fall");
  EXPECT_EQ(game::PlatformLooks::spriteFor(61, "long"), "platform_w4_long");
  EXPECT_EQ(game::PlatformLooks::spriteFor(0, "long"), "platform_w1_long");
}

}  // namespace
