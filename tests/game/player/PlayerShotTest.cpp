/*
 * Fires bullets through simulated key presses and follows them from the throw to their removal.
 * The tests that need the power call start() and then powered(), which raises the player to the
 * life level that allows shooting. After that they step frames and look bullets up again through
 * their scene tag, since a bullet leaves the scene by itself after a wall hit or at the screen's
 * edge.
 */
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/player/BulletController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class PlayerShot : public PlayerFixture {
 protected:
  // Call after start(). A failed ASSERT leaves only this helper, so the calling test would still
  // run on.
  void powered() {
    settle();
    player().IncreaseLifeTo(3);
    runFor(0.4);
    ASSERT_TRUE(player().canShot);
  }
  // The scene owns the bullets: a pointer from here is good only while its bullet is still in the
  // scene, so ask again after stepping frames.
  std::vector<game::BulletController*> bullets() {
    std::vector<game::BulletController*> out;
    for (eng::Entity* e : scene().findAllWithTag("Bullet"))
      if (auto* b = e->getComponent<game::BulletController>()) out.push_back(b);
    return out;
  }
};

TEST_F(PlayerShot, OneShotPerPressOfTheShootKey) {
  start();
  powered();
  press(SDL_SCANCODE_Z);
  frames(1);
  EXPECT_EQ(bullets().size(), 1u);
  EXPECT_EQ(player().shownSprite(), player().shotFrames[1].array[0]);
  frames(30);  // held: no second shot
  // At 25 units a second the bullet covers about 12.5 units in 30 frames and may have left the
  // screen, so both 0 and 1 are right here.
  EXPECT_LE(bullets().size(), 1u);
  release(SDL_SCANCODE_Z);
  frames(1);
  press(SDL_SCANCODE_Z);
  frames(1);
  EXPECT_GE(bullets().size(), 1u);
  EXPECT_FALSE(player().canShotNow);
  // The throwing pose ends 0.16 s after the shot.
  runFor(0.2);
  EXPECT_EQ(player().shownSprite(), player().idleFrames[1].array[0]);
}

TEST_F(PlayerShot, NoShotWithoutThePower) {
  start();
  settle();
  press(SDL_SCANCODE_Z);
  frames(2);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(PlayerShot, AShotHittingAWallExplodesAndIsRemovedAfterItsExplosion) {
  extraContent = [](eng::Scene& s) { ground(s, {9, 2}, {1, 4}); };  // wall face at x = 8.5
  start();
  powered();
  press(SDL_SCANCODE_Z);
  frames(1);
  ASSERT_EQ(bullets().size(), 1u);
  game::BulletController* shot = bullets()[0];
  EXPECT_FLOAT_EQ(shot->entity().position().x, pos().x + 0.71f);
  EXPECT_NEAR(shot->entity().position().y, pos().y + 1.4f, 0.05f);
  EXPECT_EQ(shot->initVelocity, 25.0f);
  EXPECT_TRUE(shot->isActive);
  until([&] { return !shot->isActive; }, 60);
  EXPECT_TRUE(shot->particleStarted);
  EXPECT_LT(shot->entity().position().x, 8.6f);
  // The bullet turns invisible and kinematic at the hit, but its entity has to stay until the
  // explosion has played.
  EXPECT_EQ(shot->render->color().a, 0.0f);
  EXPECT_EQ(shot->rigid->bodyType(), eng::Rigidbody::BodyType::Kinematic);
  // Removed once the explosion has played.
  until([&] { return bullets().empty(); }, 120);
  EXPECT_TRUE(bullets().empty());
}

TEST_F(PlayerShot, AShotHopsAlongTheGroundAndIsRemovedOffScreenWithoutExploding) {
  start();
  powered();
  press(SDL_SCANCODE_Z);
  frames(1);
  ASSERT_EQ(bullets().size(), 1u);
  game::BulletController* shot = bullets()[0];
  const float camX = hub.cameraWidth * 0.5f;
  int hops = 0;
  float lastVy = 0;
  bool exploded = false;
  for (int i = 0; i < 200 && !bullets().empty(); ++i) {
    const float vy = shot->rigid->velocity().y;
    // Counts a hop only when the speed jumps from zero or below to above 7 within one frame, so a
    // bullet that is still rising is not counted twice.
    if (vy > 7.0f && lastVy <= 0) ++hops;
    lastVy = vy;
    exploded = exploded || shot->particleStarted;
    EXPECT_LE(shot->entity().position().x - camX, hub.cameraWidth * 0.5f + 0.6f);
    frames(1);
  }
  EXPECT_TRUE(bullets().empty());
  EXPECT_FALSE(exploded);
  EXPECT_GE(hops, 2);
}

TEST_F(PlayerShot, AShotThrownFacingLeftStartsRightOfThePlayerAndFliesLeft) {
  start();
  powered();
  player().Flip(true);
  press(SDL_SCANCODE_Z);
  frames(1);
  ASSERT_EQ(bullets().size(), 1u);
  game::BulletController* shot = bullets()[0];
  // The start offset is +0.71 for either facing, so a shot to the left must first cross the
  // player's own body.
  EXPECT_FLOAT_EQ(shot->entity().position().x, pos().x + 0.71f);
  EXPECT_EQ(shot->initVelocity, -25.0f);
  frames(10);
  EXPECT_TRUE(shot->isActive);  // flying through the thrower is no hit
  EXPECT_LT(shot->entity().position().x, pos().x);
}

TEST_F(PlayerShot, ShotsAlreadyFlyingOutliveTheLossOfThePower) {
  start();
  powered();
  press(SDL_SCANCODE_Z);
  frames(1);
  // Without this release the later press would not count as a new one, and the last check would
  // prove nothing about the lost power.
  release(SDL_SCANCODE_Z);
  player().DecreaseLife();
  frames(2);
  ASSERT_EQ(bullets().size(), 1u);
  EXPECT_TRUE(bullets()[0]->isActive);
  press(SDL_SCANCODE_Z);
  frames(1);
  EXPECT_EQ(bullets().size(), 1u);
}

}  // namespace
