// Bodies: kinematic motion, gravity scale, drag, impulses, type switches, teleports, child fixtures.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Tween.h"

namespace {

class Bodies : public PhysicsFixture {};

// One step is 0.02 s, so 50 steps make one second: x goes from 1 to 1 + 3 = 4 and y from 2 to 2 -
// 1.5 = 0.5.
TEST_F(Bodies, KinematicBodyMovesExactlyVelocityTimesTime) {
  eng::Entity* k = box("k", {1, 2}, {1, 1}, true, BodyType::Kinematic);
  body(k)->setVelocity({3, -1.5f});
  runFor(1.0);  // 60 frames: exactly 50 fixed steps
  EXPECT_EQ(world->stepCount(), 50u);
  EXPECT_NEAR(k->position().x, 4.0f, 1e-4);
  EXPECT_NEAR(k->position().y, 0.5f, 1e-4);
  EXPECT_NEAR(body(k)->velocity().x, 3.0f, 1e-6);
}

// The ground's top is at y = 0 and the box's lower edge starts at -0.1, so the two overlap from
// the first step. Neither that overlap nor gravity may alter the 2 units travelled in 50 steps.
TEST_F(Bodies, KinematicBodyIgnoresGravityAndStaticGround) {
  ground("ground", {0, -0.5f}, {20, 1});
  eng::Entity* k = box("k", {0, 0.4f}, {1, 1}, true, BodyType::Kinematic);
  body(k)->setVelocity({0, -2});
  steps(50);
  EXPECT_NEAR(k->position().y, 0.4f - 2.0f, 1e-4);  // straight through
}

TEST_F(Bodies, GravityScaleScalesTheFall) {
  struct Case {
    float scale;
  };
  const Case cases[] = {{0}, {0.5f}, {1}, {2}};
  std::vector<float> falls;
  for (const Case& c : cases) {
    eng::Entity* e = box("faller", {0, 100}, {1, 1}, true);
    body(e)->setGravityScale(c.scale);
    steps(25);
    falls.push_back(100 - e->position().y);
    // The old box has to be gone before the next one starts at the same spot, or the two would
    // collide and spoil the measured fall. The frame lets the destruction take effect.
    scene().destroy(e);
    frames(1);
  }
  EXPECT_FLOAT_EQ(falls[0], 0);
  // Half a second of free fall: about g t^2 / 2 = 1.23 at scale 1.
  EXPECT_NEAR(falls[2], 1.23f, 0.1f);
  // The ratios get a tighter tolerance than the absolute fall, because the error of integrating in
  // steps is the same share of each fall and cancels out.
  EXPECT_NEAR(falls[1] / falls[2], 0.5f, 0.01f);
  EXPECT_NEAR(falls[3] / falls[2], 2.0f, 0.01f);
}

TEST_F(Bodies, LinearDragSlowsAsOneOverOnePlusDtDrag) {
  eng::Entity* e = box("slider", {0, 0}, {1, 1}, true);
  body(e)->setGravityScale(0);
  body(e)->setLinearDrag(3);
  body(e)->setVelocity({10, 0});
  steps(50);
  // Each step divides the velocity by 1 + 0.02 * 3 = 1.06. After 50 steps 10 has shrunk to about
  // 0.54.
  EXPECT_NEAR(body(e)->velocity().x, 10 * std::pow(1 / 1.06f, 50.0f), 1e-3);
  body(e)->setLinearDrag(0);
  const float v = body(e)->velocity().x;
  steps(10);
  EXPECT_FLOAT_EQ(body(e)->velocity().x, v);
}

TEST_F(Bodies, ImpulseChangesVelocityByImpulseOverMass) {
  eng::Entity* e = box("thrown", {0, 0}, {0.5f, 0.5f}, true);
  body(e)->setGravityScale(0);
  frames(1);
  body(e)->addImpulse({-4, 10});  // mass 1 whatever the size
  // The new velocity can be read straight after addImpulse, with no step in between.
  EXPECT_NEAR(body(e)->velocity().x, -4, 1e-5);
  EXPECT_NEAR(body(e)->velocity().y, 10, 1e-5);
  body(e)->setMass(2);
  body(e)->addImpulse({4, 0});
  // At mass 2 the impulse of 4 adds only 2, so -4 becomes -2. Changing the mass leaves the
  // existing velocity alone.
  EXPECT_NEAR(body(e)->velocity().x, -2, 1e-5);
}

TEST_F(Bodies, ImpulseBeforeTheBodyExistsIsKept) {
  eng::Entity* e = scene().createEntity("early");
  auto* rb = e->addComponent<eng::Rigidbody>();
  e->addComponent<eng::BoxCollider>();
  rb->setGravityScale(0);
  // The entity is not awake yet, so there is no physics body to push. The impulse has to be stored
  // and applied later: 5 units per second for 50 steps gives y = 5.
  rb->addImpulse({0, 5});
  scene().awaken(e);
  steps(50);
  EXPECT_NEAR(e->position().y, 5, 1e-3);
}

TEST_F(Bodies, SwitchingTypeAtRunTime) {
  eng::Entity* e = box("switch", {0, 10}, {1, 1}, true);
  steps(10);
  const float y = e->position().y;
  EXPECT_LT(y, 10);
  body(e)->setBodyType(BodyType::Kinematic);
  // A kinematic body keeps moving at whatever velocity it has, so the speed gained in the fall is
  // cleared by hand before checking that it stands still.
  body(e)->setVelocity({0, 0});
  steps(10);
  EXPECT_FLOAT_EQ(e->position().y, y);
  body(e)->setBodyType(BodyType::Dynamic);
  steps(10);
  EXPECT_LT(e->position().y, y);
  body(e)->setBodyType(BodyType::Static);
  const float y2 = e->position().y;
  steps(5);
  EXPECT_FLOAT_EQ(e->position().y, y2);
  // Nobody zeroed the velocity here: becoming static has to drop the speed of the fall by itself.
  EXPECT_EQ(body(e)->velocity().y, 0);
}

TEST_F(Bodies, AngularVelocityTurnsTheEntityUnlessRotationIsFixed) {
  eng::Entity* e = box("spinner", {0, 0}, {1, 1}, true);
  body(e)->setGravityScale(0);
  body(e)->setAngularDrag(0);
  body(e)->setFixedRotation(false);
  // Angular velocity is in degrees per second: 90 for 50 steps of 0.02 s is a quarter turn.
  body(e)->setAngularVelocity(90);
  steps(50);
  EXPECT_NEAR(e->rotation().z, 90, 0.01);
  EXPECT_NEAR(body(e)->angularVelocity(), 90, 0.01);
  body(e)->setFixedRotation(true);
  // At the old speed these steps would add 18 degrees.
  steps(10);
  EXPECT_NEAR(e->rotation().z, 90, 0.01);
}

TEST_F(Bodies, DynamicBodyRestsOnStaticGroundAndEntityFollowsBody) {
  ground("ground", {0, -0.5f}, {20, 1});
  eng::Entity* e = box("crate", {0, 3}, {1, 1}, true);
  steps(100);
  // Box2D keeps polygons a skin apart: the crate floats a hair above its designed resting place.
  EXPECT_NEAR(e->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body(e)->velocity().y, 0, 1e-3);
  // Compared exactly, not within a tolerance: after a step the entity carries the body's own
  // position.
  EXPECT_EQ(body(e)->position().y, e->position().y);
}

TEST_F(Bodies, MovingATransformByHandTeleportsStaticAndKinematicBodies) {
  eng::Entity* floor = ground("floor", {0, -0.5f}, {4, 1});
  eng::Entity* crate = box("crate", {10, 3}, {1, 1}, true);
  eng::Entity* k = box("k", {-10, 0}, {1, 1}, true, BodyType::Kinematic);
  steps(1);
  // The floor now spans x = 8 to 12. If only the entity moved and not its shape, the crate at x =
  // 10 would fall past it.
  floor->setPosition({10, -0.5f, 0});  // slide the floor under the falling crate
  k->setPosition({-20, 5, 0});
  steps(100);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(k->position().x, -20);
  EXPECT_FLOAT_EQ(body(k)->position().y, 5);
}

// A sleeping body is left out of the simulation, so a crate whose support vanishes would hang in
// the air unless the change wakes it. Each case takes the support away in another manner.
TEST_F(Bodies, SleepingBodiesWakeWhenTheirSupportMovesOrGoes) {
  struct Case {
    const char* what;
    void (*change)(eng::Entity* support);
  };
  const Case cases[] = {
      {"moved",
       [](eng::Entity* s) {
         s->setPosition({-100, -0.5f, 0});
       }},
      {"disabled", [](eng::Entity* s) { s->getComponent<eng::BoxCollider>()->setEnabled(false); }},
      {"deactivated", [](eng::Entity* s) { s->setActive(false); }},
      {"destroyed", [](eng::Entity* s) { s->scene().destroy(s); }},
      {"made dynamic",
       [](eng::Entity* s) { s->getComponent<eng::Rigidbody>()->setBodyType(BodyType::Dynamic); }},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Entity* support = ground("support", {x, -0.5f}, {2, 1});
    // This case changes a Rigidbody that the support must already have, so a static one is added
    // and stepped before the crate arrives.
    if (std::string(c.what) == "made dynamic") {
      support->addComponent<eng::Rigidbody>()->setBodyType(BodyType::Static);
      steps(1);
    }
    eng::Entity* crate = box("crate", {x, 0.5f}, {1, 1}, true);
    steps(100);  // long enough for Box2D to put the crate to sleep
    c.change(support);
    // 30 steps are 0.6 s, a fall of about 1.8: from 0.5 to roughly -1.3, just past the limit of
    // -1. Fewer steps could fail the check.
    steps(30);
    EXPECT_LT(crate->position().y, -1);
    // Each case gets its own column, clear of crates and supports left by earlier ones.
    x += 10;
  }
}

TEST_F(Bodies, TweenMovesAStaticColliderAndBodiesRestOnIt) {
  eng::Entity* lift = ground("lift", {0, -0.5f}, {3, 1});
  eng::Entity* crate = box("crate", {0, 0.5f}, {1, 1}, true);
  steps(20);
  scene().tweens().move(lift, {0, 1.5f, 0}, 1.0);
  // The tween takes one second; the other leaves the crate time to settle at 1.5 + 0.5 + 0.5 =
  // 2.5.
  runFor(2.0);
  EXPECT_NEAR(lift->position().y, 1.5f, 1e-5);
  EXPECT_NEAR(crate->position().y, 2.5f, 0.03f);
}

TEST_F(Bodies, ChildCollidersAreFixturesOfTheNearestAncestorBody) {
  ground("ground", {0, -0.5f}, {20, 1});
  eng::Entity* player = scene().createEntity("player");
  player->setPosition({0, 3, 0});
  player->addComponent<eng::Rigidbody>();
  player->addComponent<eng::BoxCollider>()->setSize({0.8f, 1});
  eng::Entity* feet = scene().createEntity("feet", player);
  feet->setLocalPosition({0.3f, -0.5f, 0});
  auto* feetBox = feet->addComponent<eng::BoxCollider>();
  feetBox->setSize({0.2f, 0.2f});
  // The sensor reaches 0.6 below the player's centre and the body's own box only 0.5. Were it
  // solid, it would hold the player up at 0.6 instead of 0.5.
  feetBox->setTrigger(true);
  scene().awaken(player);
  steps(100);
  EXPECT_EQ(feetBox->attachedRigidbody(), body(player));
  EXPECT_NEAR(player->position().y, 0.5f, 0.02f);  // the child moved along with the body
  EXPECT_NEAR(feet->position().y, 0.0f, 0.02f);
  EXPECT_NEAR(feetBox->bounds().center().x, 0.3f, 1e-4);
  // Facing left mirrors the child sensor to the other side of the body.
  player->setLocalRotation({0, 180, 0});
  steps(1);
  EXPECT_NEAR(feetBox->bounds().center().x, -0.3f, 1e-4);
}

TEST_F(Bodies, InterpolatedPositionLiesBetweenTheLastTwoSteps) {
  eng::Entity* k = box("k", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  body(k)->setVelocity({5, 0});
  steps(3);
  const eng::Rigidbody* rb = body(k);
  // Each step moves 5 * 0.02 = 0.1, so the last two positions are 0.2 and 0.3. The argument blends
  // from the older (0) to the newer (1), and the offset is measured from the newer: 0.25 - 0.3 =
  // -0.05.
  EXPECT_NEAR(rb->interpolatedPosition(1).x, 0.3f, 1e-5);
  EXPECT_NEAR(rb->interpolatedPosition(0).x, 0.2f, 1e-5);
  EXPECT_NEAR(rb->interpolatedPosition(0.5).x, 0.25f, 1e-5);
  EXPECT_NEAR(rb->interpolationOffset(0.5).x, -0.05f, 1e-5);
  body(k)->setPosition({7, 0});  // a teleport is not smeared
  // Even at 0, the older end of the blend, the new place is returned, so the teleport has to
  // overwrite both stored positions.
  EXPECT_FLOAT_EQ(rb->interpolatedPosition(0).x, 7);
}

TEST_F(Bodies, NotANumberNeverReachesBox2D) {
  ground("floor", {0, -0.5f}, {10, 1});
  eng::Entity* crate = box("crate", {0, 0.5f}, {1, 1}, true);
  eng::Entity* wall = ground("wall", {3, 0}, {1, 1});
  steps(5);
  // One NaN inside the solver can spread to whatever it touches, so each of these values has to be
  // dropped before it gets there.
  body(crate)->setVelocity({NAN, 1});
  body(crate)->addImpulse({INFINITY, 0});
  body(crate)->setMass(NAN);
  wall->setPosition({NAN, 0, 0});
  steps(20);
  EXPECT_NEAR(crate->position().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(col(wall)->bounds().center().x, 3);
  // The query stays above the floor's top at y = 0, so the single hit is the wall, still found at
  // its last finite position.
  EXPECT_EQ(world->overlapBox({3, 0.3f}, {0.2f, 0.2f}).size(), 1u);
  // This one has no earlier finite position to fall back on, yet its collider must still get into
  // the world.
  eng::Entity* late = box("late", {NAN, 0}, {1, 1}, true, BodyType::Kinematic);
  steps(1);
  EXPECT_TRUE(col(late)->inWorld());
}

TEST_F(Bodies, BadSizesFallBackToATinyBox) {
  eng::Entity* e = box("odd", {0, 0}, {0, -3}, true);
  body(e)->setGravityScale(0);
  col(e)->setSize({NAN, 2});
  steps(2);
  EXPECT_TRUE(col(e)->inWorld());
  EXPECT_TRUE(std::isfinite(e->position().x));
  // The finite half of a size with a NaN in it is kept.
  EXPECT_FLOAT_EQ(col(e)->size().y, 2);
}

}  // namespace
