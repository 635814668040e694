// Ground made of unit boxes side by side must be as smooth as one long box.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace {

using BodyType = eng::Rigidbody::BodyType;

// Sets the horizontal speed every step, as a walking character does, and keeps the trace.
struct Walker : eng::Behaviour {
  float speed = 0;
  float extraFall = 0;  // added to a falling body's vertical speed each step
  std::vector<eng::Vec2> positions, velocities;
  // The state is recorded before the new velocity is written, so each entry shows what the
  // previous step left behind. Recorded afterwards, the horizontal velocity would always equal
  // speed and a body stopped by a wall would look as if it still moved. Only x is replaced; y
  // keeps what gravity and contacts made of it.
  void FixedUpdate() override {
    auto* rb = entity().getComponent<eng::Rigidbody>();
    positions.push_back(entity().position().xy());
    velocities.push_back(rb->velocity());
    eng::Vec2 v = rb->velocity();
    v.x = speed;
    if (v.y < 0) v.y -= extraFall;
    rb->setVelocity(v);
  }
};

struct SeamCase {
  const char* name;
  eng::Vec2 size;
  float speed;
  float friction;
};

class Seams : public PhysicsFixture, public ::testing::WithParamInterface<SeamCase> {
 protected:
  Walker* walker(eng::Vec2 pos, eng::Vec2 size, float speed, float friction) {
    eng::Entity* e = box("walker", pos, size, true);
    col(e)->setFriction(friction);
    auto* w = e->addComponent<Walker>();
    w->speed = speed;
    return w;
  }
};

TEST_P(Seams, PushedBoxKeepsItsSpeedAtEverySeam) {
  const SeamCase& c = GetParam();
  tiles(50);
  Walker* w = walker({1.0f, c.size.y * 0.5f + 0.01f}, c.size, 0, c.friction);
  steps(20);  // settle
  w->positions.clear();
  w->velocities.clear();
  w->speed = c.speed;
  // The limit only ends the loop for a body that got stuck: the slowest case covers 0.03 per step
  // and needs about 1470 steps for the 44 units. The assertion after the loop tells the two
  // endings apart.
  for (int i = 0; i < 5000 && w->entity().position().x < 45; ++i) steps(1);
  ASSERT_GT(w->entity().position().x, 45.0f);
  // Every step covers the same distance (the first two are the start), and the body never leaves the
  // ground.
  std::vector<float> dx;
  // The first entry of dx belongs to positions[3], which is why the failure message below adds 3
  // to the index.
  for (size_t i = 3; i < w->positions.size(); ++i) dx.push_back(w->positions[i].x - w->positions[i - 1].x);
  // The reference is a step from the middle of the walk and not speed * 0.02, because friction may
  // take a constant share of the speed. What matters is that no step differs from the others.
  const float expected = dx[dx.size() / 2];
  for (size_t i = 0; i < dx.size(); ++i)
    ASSERT_NEAR(dx[i], expected, 1e-3f) << "step " << i << " at x = " << w->positions[i + 3].x;
  for (size_t i = 3; i < w->positions.size(); ++i) {
    ASSERT_NEAR(w->velocities[i].y, 0, 0.02f) << "at x = " << w->positions[i].x;
    ASSERT_NEAR(w->positions[i].y, w->positions[3].y, 2e-3f) << "at x = " << w->positions[i].x;
  }
}

// The widths vary how many tiles carry the body at once: the box 0.3 wide rests on one or two,
// while the one 2.5 wide spans three or four and has seams under it all the time. The name of each
// case becomes the suffix of its test.
INSTANTIATE_TEST_SUITE_P(Boxes, Seams,
                         ::testing::Values(SeamCase{"UnitBoxSlow", {1, 1}, 1.5f, 0.4f},
                                           SeamCase{"UnitBoxFast", {1, 1}, 9, 0.4f},
                                           SeamCase{"SmallPlayerWalk", {0.8f, 0.95f}, 4.3f, 0},
                                           SeamCase{"SmallPlayerRun", {0.8f, 0.95f}, 7.7f, 0},
                                           SeamCase{"BigPlayerWalk", {0.8f, 1.9f}, 4.3f, 0},
                                           SeamCase{"BigPlayerRun", {0.8f, 1.9f}, 7.7f, 0.4f},
                                           SeamCase{"TinyBox", {0.3f, 0.3f}, 3, 0.4f},
                                           SeamCase{"WideBox", {2.5f, 0.5f}, 5, 0.4f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Lands from a jump anywhere along the row (seams included) while walking, and walks on.
TEST_F(Seams, PlayerSizedBodiesLandAndWalkWithoutStoppingOrBouncing) {
  tiles(60);
  const eng::Vec2 sizes[] = {{0.8f, 0.95f}, {0.8f, 1.9f}};
  const float phases[] = {0.0f, 0.1f, 0.37f, 0.5f, 0.6f, 0.9f, 0.99f};
  const float speeds[] = {-5.5f, 4.3f, 7.7f};
  int run = 0;
  for (eng::Vec2 size : sizes)
    for (float phase : phases)
      for (float speed : speeds) {
        SCOPED_TRACE(::testing::Message() << "size " << size.y << " phase " << phase << " speed " << speed);
        // After 0.3 seconds, or 15 steps, the walker is at 30 + phase whatever its speed, so the
        // phases place it at chosen spots relative to a seam. Even the fastest run ends near x =
        // 38, well inside the 60 tiles.
        const float x0 = 30 + phase - speed * 0.3f;  // about over a seam region when it lands
        Walker* w = walker({x0, 2.5f + size.y * 0.5f}, size, speed, 0);
        w->extraFall = 1.5f;
        steps(60);
        ASSERT_FALSE(w->positions.empty());
        bool landed = false;
        for (size_t i = 2; i < w->positions.size(); ++i) {
          const float dx = w->positions[i].x - w->positions[i - 1].x;
          ASSERT_NEAR(dx, speed * 0.02f, 2e-3f) << "at x = " << w->positions[i].x;  // never slowed
          // A landing shows as a fall faster than 1 that is gone in the next entry. Only from then
          // on is upward speed checked, so the expectation after the loop is needed: without a
          // landing the bounce check would never have run.
          if (!landed && w->velocities[i].y > -1e-3f && w->velocities[i - 1].y < -1) landed = true;
          if (landed) {
            ASSERT_LT(w->velocities[i].y, 0.05f) << "bounced at x = " << w->positions[i].x;
          }
        }
        EXPECT_TRUE(landed);
        EXPECT_NEAR(w->positions.back().y, size.y * 0.5f, 0.03f);
        // The next walker starts over the same stretch of the row and could run into this one, so
        // it is removed first. Nothing may use w after this.
        scene().destroy(&w->entity());
        frames(1);
        ++run;
      }
  // Two sizes, seven phases and three speeds give 42 runs.
  EXPECT_EQ(run, 42);
}

TEST_F(Seams, RealStepsAndWallsStillStopABody) {
  tiles(10);
  ground("step", {10.5f, 0.5f}, {1, 3});  // a wall one tile further, rising 2 above the row
  Walker* w = walker({8, 0.5f}, {0.8f, 0.95f}, 4, 0);
  steps(100);
  // The wall's face is at x = 10 and the body's half width is 0.4, so it stops at 9.6. It gets
  // there in about 20 of the 100 steps and presses on for the rest. The last recorded velocity is
  // near 0 although the walker asks for 4 every step, since it is read before being overwritten.
  EXPECT_NEAR(w->entity().position().x, 10 - 0.4f, 0.03f);
  EXPECT_NEAR(w->velocities.back().x, 0, 1e-3f);
}

TEST_F(Seams, StackedWallBoxesAreSmoothToSlideAlong) {
  tiles(10);
  for (int i = 0; i < 12; ++i) ground("wall" + std::to_string(i), {10.5f, 0.5f + i}, {1, 1});
  eng::Entity* e = box("climber", {9.5f, 1}, {0.8f, 0.95f}, true);
  // Without friction or gravity nothing but a seam could change the climb, so each step must gain
  // exactly 10 * 0.02 = 0.2.
  col(e)->setFriction(0);
  auto* rb = body(e);
  rb->setGravityScale(0);
  std::vector<float> ys;
  for (int i = 0; i < 40; ++i) {
    rb->setVelocity({2, 10});  // pressed against the wall while rising
    steps(1);
    ys.push_back(e->position().y);
  }
  // The gap to the wall is 10 - 9.9 = 0.1 and closes at 0.04 per step, so contact is made in the
  // third step and the check starts after it. The climb ends near y = 9, below the wall's top at
  // 12.
  for (size_t i = 5; i < ys.size(); ++i) ASSERT_NEAR(ys[i] - ys[i - 1], 0.2f, 1e-3f) << "at y = " << ys[i];
}

}  // namespace

namespace {

TEST_F(Seams, SeamsWithinOneKinematicBodyAreSmoothToo) {
  eng::Entity* platform = scene().createEntity("platform");
  platform->addComponent<eng::Rigidbody>()->setBodyType(BodyType::Kinematic);
  for (int i = 0; i < 8; ++i) {
    eng::Entity* t = scene().createEntity("ptile" + std::to_string(i), platform);
    t->setLocalPosition({i + 0.5f, -0.5f, 0});
    t->addComponent<eng::BoxCollider>();
  }
  // The tiles have no rigid body of their own and hang below the platform, which is woken once the
  // whole tree is built. The walk covers 70 * 0.086, about 6 units from x = 0.6, and so ends
  // before the last tile does.
  scene().awaken(platform);
  Walker* w = walker({0.6f, 0.5f}, {0.8f, 0.95f}, 0, 0);
  steps(10);
  w->positions.clear();
  w->speed = 4.3f;
  steps(70);
  for (size_t i = 3; i < w->positions.size(); ++i)
    ASSERT_NEAR(w->positions[i].x - w->positions[i - 1].x, 4.3f * 0.02f, 1e-3f)
        << "at x = " << w->positions[i].x;
}

TEST_F(Seams, ABumpedBlockInARowRejoinsTheSurface) {
  tiles(20);
  eng::Entity* block = scene().find("tile10");
  block->setPosition({10.5f, -0.2f, 0});
  // The steps let the world see the block 0.3 above its neighbours before it returns. Anything
  // remembered about its raised edges would then catch the walker, which passes x = 10 to 11 on
  // its way from 5 to about 15.
  steps(2);
  block->setPosition({10.5f, -0.5f, 0});  // back in line
  Walker* w = walker({5, 0.5f}, {0.8f, 0.95f}, 0, 0);
  steps(10);
  w->positions.clear();
  w->speed = 5;
  steps(100);
  for (size_t i = 3; i < w->positions.size(); ++i)
    ASSERT_NEAR(w->positions[i].x - w->positions[i - 1].x, 0.1f, 1e-3f) << "at x = " << w->positions[i].x;
}

}  // namespace
