#include "RenderFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// A camera behaviour that sits on its target's x after every frame, as a follow camera does.
struct SitOnTarget : eng::Behaviour {
  eng::Entity* target = nullptr;
  void LateUpdate() override {
    eng::Vec3 p = entity().position();
    p.x = target->position().x;
    entity().setPosition(p);
  }
};

// A kinematic body moving right at 75 units/s: 1.5 units per physics step of 0.02 s. After two
// frames of 1/60 s one step has run and the frame lies 2/3 of a step past it, so the body is drawn
// half a unit (16 pixels) behind where it is: at x = 1 (canvas 419) instead of 1.5 (canvas 435).
class InterpolationTest : public RenderFixture {
 protected:
  eng::SpriteRenderer* body = nullptr;

  void SetUp() override {
    RenderFixture::SetUp();
    scene().addSystem<eng::PhysicsWorld>();
    body = sprite("red", {0, 0, 0});
    auto* rb = body->entity().addComponent<eng::Rigidbody>();
    rb->setBodyType(eng::Rigidbody::BodyType::Kinematic);
    rb->setVelocity({75, 0});
  }
  Picture drawnAfterTwoFrames() {
    engine.frame(1.0 / 60);
    engine.frame(1.0 / 60);
    EXPECT_NEAR(body->entity().position().x, 1.5, 1e-3);
    return shot(engine.interpolationAlpha());
  }
};

TEST_F(InterpolationTest, MovingBodiesAreDrawnBetweenTheirLastTwoSteps) {
  ASSERT_NEAR(engine.interpolationAlpha(), 0, 1e-9);
  Picture p = drawnAfterTwoFrames();
  EXPECT_TRUE(near(p.at(419, 224), kRed)) << "drawn at x = 1";
  EXPECT_TRUE(near(p.at(435, 224), kBackground)) << "not at x = 1.5";
}

TEST_F(InterpolationTest, ChildrenOfABodyMoveWithItsInterpolation) {
  sprite("green", {0, 1, 0}, &body->entity());  // bottom-left corner one unit above the body
  Picture p = drawnAfterTwoFrames();
  EXPECT_TRUE(near(p.at(419 + 4, 224 - 32 - 4), kGreen));
}

TEST_F(InterpolationTest, InterpolationCanBeSwitchedOff) {
  eng::RenderSystem::of(scene())->interpolate = false;
  Picture p = drawnAfterTwoFrames();
  EXPECT_TRUE(near(p.at(435, 224), kRed));
  EXPECT_TRUE(near(p.at(419, 224), kBackground));
}

TEST_F(InterpolationTest, CameraThatSitsOnItsTargetKeepsItStillOnScreen) {
  auto* follow = camera->entity().addComponent<SitOnTarget>();
  follow->target = &body->entity();
  camera->smoothFollow = &body->entity();
  eng::Entity* layer = scene().createEntity("layer", &camera->entity());  // a background under the camera
  layer->setLocalPosition({-3, 0, 0});
  sprite("green", {0, 0, 0}, layer);
  Picture p = drawnAfterTwoFrames();
  EXPECT_TRUE(near(p.at(387, 224), kRed)) << "the followed body stays in the middle";
  EXPECT_TRUE(near(p.at(387 - 96 + 4, 224 - 4), kGreen)) << "and so does what hangs under the camera";
  camera->smoothFollow.reset();
  p = shot(engine.interpolationAlpha());
  EXPECT_TRUE(near(p.at(387 - 16, 224), kRed)) << "without it the body lags the view";
  EXPECT_TRUE(near(p.at(387 + 8, 224), kBackground));
  EXPECT_TRUE(near(p.at(387 - 96 + 4, 224 - 4), kGreen));
}

}  // namespace
