// The player's creation-time set-up (fresh start and checkpoint respawn) and the contacts its body
// sensor decides on its own: coins and the other pickups, traps and checkpoints.
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/audio/GameMusicManager.h"
#include "game/level/CameraFollowPlayer.h"
#include "game/level/GameBackground.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class PlayerSetUp : public PlayerFixture {
 protected:
  eng::Entity* camera() { return scene().findWithTag("MainCamera"); }
  game::CameraFollowPlayer* follow() { return camera()->getComponent<game::CameraFollowPlayer>(); }
  game::GameBackground* backgrounds() { return camera()->getComponent<game::GameBackground>(); }
  // A trigger of the given tag with its centre at (x, 0.5).
  std::function<void(eng::Scene&)> pickupsAt(std::vector<std::pair<const char*, float>> items) {
    return [items](eng::Scene& s) {
      for (auto& [tag, x] : items) {
        eng::Entity* e = ground(s, {x, 0.5f}, {0.6f, 0.6f}, tag);
        e->name = tag;
        e->getComponent<eng::BoxCollider>()->setTrigger(true);
      }
    };
  }
};

TEST_F(PlayerSetUp, AFreshStartRegistersThePlayerResetsTheHubAndIsFollowed) {
  options.follow = true;
  options.interface = true;
  hub.score = 999;
  hub.mapBoundsMin = 30;
  hub.gameStarted = true;
  start();
  EXPECT_EQ(hub.player.get(), &player().entity());
  EXPECT_EQ(hub.score, 0);
  EXPECT_EQ(hub.mapBoundsMin, 0.0f);
  EXPECT_EQ(player().time, 400);
  EXPECT_EQ(player().moveVelocity, 11.0f);
  EXPECT_EQ(player().animationSpeed, 0.15f);
  EXPECT_EQ(player().entity().localScale(), player().smallScale);
  EXPECT_EQ(player().backgroundObject.get(), camera());
  EXPECT_EQ(follow()->followedObject.get(), &player().entity());
  ASSERT_TRUE(player().cameraCollider);
  EXPECT_EQ(player().cameraCollider->position().x, 0.0f);
  EXPECT_EQ(player().cameraCollider->position().z, 0.0f);
  // Death lets the camera go.
  player().Die(false);
  EXPECT_FALSE(follow()->followedObject);
}

TEST_F(PlayerSetUp, ARespawnAtACheckpointRestoresTheSnapshotAndConsumesIt) {
  options.follow = true;
  options.interface = true;
  options.music = true;
  hub.checkpointReached = true;
  hub.checkpointPosition = {40, 2};
  hub.checkpointMinMapBounds = 27.5f;
  hub.checkpointMaxMapBounds = 150;
  hub.checkpointIsSwimming = true;
  hub.checkpointExitedBonus = true;
  hub.checkpointMovementVelocity = 5;
  hub.checkpointBackgroundSprites = {"bg_water_near", "bg_water_far"};
  hub.scoreCheckpoint = 1234;
  hub.audioClipCheckpoint = "WaterMusic";
  start();
  EXPECT_FALSE(hub.checkpointReached);
  EXPECT_NEAR(pos().x, 40.0f, 0.01f);
  EXPECT_EQ(hub.mapBoundsMin, 27.5f);  // not undone by the camera's own start
  EXPECT_EQ(hub.mapBoundsMax, 150.0f);
  EXPECT_TRUE(player().isSwimming);
  EXPECT_TRUE(player().exitedBonus);
  EXPECT_EQ(player().moveVelocity, 5.0f);
  EXPECT_EQ(backgrounds()->back1, "bg_water_near");
  EXPECT_EQ(backgrounds()->back2, "bg_water_far");
  EXPECT_EQ(hub.score, 1234);
  EXPECT_EQ(hub.MusicManager->savedClip.name(), "WaterMusic");
  EXPECT_FLOAT_EQ(player().cameraCollider->position().x, 27.5f);
}

TEST_F(PlayerSetUp, CoinsAreSavedAtOnceAndEveryPickupScoresAndGoes) {
  options.interface = true;
  eng::SettingsStore::instance().setInt("COINS", 12);
  extraContent = pickupsAt({{"Coin", 6}, {"Diamond", 7.5f}, {"Mushroom", 9}, {"Shield", 10.5f}});
  start();
  play();
  settle();
  press(SDL_SCANCODE_RIGHT);
  until([&] { return pos().x > 9.2f; }, 120);
  release(SDL_SCANCODE_RIGHT);
  frames(1);
  EXPECT_EQ(eng::SettingsStore::instance().getInt("COINS"), 13);
  EXPECT_EQ(hub.score, 50 + 350 + 100);
  EXPECT_EQ(player().lifes, 2);  // the mushroom
  EXPECT_FALSE(scene().find("Coin"));
  EXPECT_FALSE(scene().find("Diamond"));
  EXPECT_FALSE(scene().find("Mushroom"));
  // The coin is kept even when the level is lost.
  player().Die(false);
  frames(2);
  EXPECT_EQ(eng::SettingsStore::instance().getInt("COINS"), 13);
}

TEST_F(PlayerSetUp, AShieldStartsStarPower) {
  options.interface = true;
  extraContent = pickupsAt({{"Shield", 5.5f}});
  start();
  play();
  settle();
  press(SDL_SCANCODE_RIGHT);
  until([&] { return player().isProtectedByStar; }, 60);
  EXPECT_TRUE(player().isProtectedByStar);
  EXPECT_EQ(hub.score, 250);
}

TEST_F(PlayerSetUp, TouchingACheckpointTakesTheSnapshotOnce) {
  options.follow = true;
  options.interface = true;
  extraContent = pickupsAt({{"Checkpoint", 7}});
  start();
  play();
  settle();
  hub.score = 321;
  press(SDL_SCANCODE_RIGHT);
  until([&] { return hub.checkpointReached; }, 120);
  ASSERT_TRUE(hub.checkpointReached);
  EXPECT_EQ(hub.checkpointPosition, (eng::Vec2{7, 0.5f}));
  EXPECT_EQ(hub.scoreCheckpoint, 321);
  EXPECT_EQ(hub.checkpointMovementVelocity, 11.0f);
  EXPECT_EQ(hub.checkpointMaxMapBounds, hub.mapBoundsMax);
  EXPECT_EQ(hub.checkpointBackgroundSprites, (std::vector<std::string>{"bg_w1_near", "bg_w1_far"}));
  frames(1);
  EXPECT_FALSE(scene().find("Checkpoint"));
}

TEST_F(PlayerSetUp, ATrapLeftWhileDeadIsStillCleared) {
  extraContent = pickupsAt({{"Trap", 6}});
  start();
  settle();
  player().StartProtectedByStar(0);  // the star keeps the trap from hurting
  press(SDL_SCANCODE_RIGHT);
  until([&] { return player().collidesWithTrap; }, 60);
  ASSERT_TRUE(player().collidesWithTrap);
  frames(5);
  EXPECT_EQ(player().lifes, 1);
  player().Die(false);
  player().entity().setPosition({20, 0.02f, 0});  // the body leaves the trap while dead
  frames(3);
  EXPECT_FALSE(player().collidesWithTrap);
}

TEST_F(PlayerSetUp, SwimmingStrokesFloatTheSwimFramesAndStopOnTheGround) {
  start();
  settle();
  player().isSwimming = true;
  // A stroke from the ground, then more strokes in open water.
  press(SDL_SCANCODE_SPACE);
  frames(1);
  release(SDL_SCANCODE_SPACE);
  EXPECT_GT(body().velocity().y, 10.0f);
  frames(4);
  ASSERT_EQ(player().feetContact, 0);
  // Swimming speeds: fast in open water, slow with the feet on the ground.
  EXPECT_EQ(player().moveVelocity, player().moveVelocitySwimFast);
  frames(6);
  EXPECT_FALSE(player().swimAnimationinished);
  bool swimFrameShown = false;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    for (const auto& f : player().swimFrames[0].array)
      swimFrameShown = swimFrameShown || player().shownSprite() == f;
  }
  EXPECT_TRUE(swimFrameShown);
  // Strokes float: lighter gravity and no extra fall speed in water.
  EXPECT_EQ(body().gravityScale(), player().swimGravityScale);
  until([&] { return player().feetContact > 0; }, 300);
  EXPECT_EQ(player().moveVelocity, player().moveVelocitySwimSlow);
  // Releasing the run key sets the walking speed until the ground contact changes again.
  player().CancelRunFast();
  EXPECT_EQ(player().moveVelocity, player().moveVelocitySlow);
  // A shot while swimming leaves the swim look alone.
  player().IncreaseLifeTo(3);
  runFor(0.4);
  press(SDL_SCANCODE_SPACE);
  frames(1);
  release(SDL_SCANCODE_SPACE);
  frames(8);
  const std::string before = player().shownSprite();
  player().Shot();
  EXPECT_EQ(player().shownSprite(), before);
  EXPECT_FALSE(scene().findAllWithTag("Bullet").empty());
}

}  // namespace
