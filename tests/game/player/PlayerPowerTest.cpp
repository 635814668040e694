#include <optional>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/GameMusicManager.h"
#include "game/player/PlayerState.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

class PlayerPower : public PlayerFixture {
 protected:
  eng::Vec3 rootScale() { return player().entity().localScale(); }
  bool looksBig() { return rootScale() == player().bigScale; }
  float alpha() { return player().render->color().a; }
  // A trap trigger over the spawn point.
  void withTrapAtSpawn() {
    extraContent = [this](eng::Scene& s) {
      eng::Entity* trap = ground(s, {options.spawn.x, 0.5f}, {1, 1}, "Trap");
      trap->getComponent<eng::BoxCollider>()->setTrigger(true);
    };
  }
};

TEST_F(PlayerPower, GrowingTakesFiveFlickerStepsAndEndsBig) {
  start();
  settle();
  player().IncreaseLife();
  EXPECT_EQ(player().lifes, 2);
  EXPECT_TRUE(player().growingUp);
  EXPECT_TRUE(player().isProtected);
  EXPECT_EQ(body().bodyType(), eng::Rigidbody::BodyType::Kinematic);
  runFor(0.35);
  EXPECT_FALSE(player().growingUp);
  EXPECT_FALSE(player().isProtected);
  EXPECT_TRUE(looksBig());
  EXPECT_EQ(body().bodyType(), eng::Rigidbody::BodyType::Dynamic);
  // The big drawing is on show, not the small one scaled up.
  EXPECT_EQ(player().render->sprite() ? player().render->sprite()->name : "", "player_1_big_normal_idle");
  // A flower while powered replays the powered flicker and stays at 3.
  player().IncreaseLife();
  runFor(0.35);
  EXPECT_EQ(player().lifes, 3);
  EXPECT_TRUE(player().canShot);
  EXPECT_EQ(player().playerColor, 1);
  player().IncreaseLife();
  EXPECT_TRUE(player().growingUp);
  runFor(0.35);
  EXPECT_EQ(player().lifes, 3);
  EXPECT_EQ(player().playerColor, 1);
}

TEST_F(PlayerPower, AHitWhilePoweredLeavesThePlayerSmallAndUnableToShoot) {
  start();
  settle();
  player().IncreaseLifeTo(3);
  runFor(0.4);
  ASSERT_TRUE(player().canShot);
  player().DecreaseLife();
  EXPECT_EQ(player().lifes, 1);
  EXPECT_FALSE(player().canShot);
  EXPECT_EQ(player().playerColor, 0);
  runFor(0.35);
  EXPECT_FALSE(looksBig());
  EXPECT_EQ(rootScale(), player().smallScale);
  EXPECT_FALSE(player().isDead);
}

TEST_F(PlayerPower, TheBlinkAfterAHitProtectsForOnePointSixSecondsAndEndsOpaque) {
  start();
  settle();
  player().IncreaseLifeTo(2);
  runFor(0.4);
  player().DecreaseLife();
  runFor(1.5);
  EXPECT_TRUE(player().isProtected);
  runFor(0.2);
  EXPECT_FALSE(player().isProtected);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(PlayerPower, ATrapHurtsAgainInTheStepAfterTheBlinkEnds) {
  withTrapAtSpawn();
  start();
  player().IncreaseLifeTo(2);  // grows on the trap, protected by the flicker
  runFor(0.2);
  EXPECT_EQ(player().lifes, 2);
  ASSERT_TRUE(player().collidesWithTrap);
  // The flicker ends unprotected on the trap: the next step hits, then the blink protects.
  const int frameOfHit = until([&] { return player().lifes == 1; }, 60);
  ASSERT_GE(frameOfHit, 0);
  EXPECT_FALSE(player().isDead);
  until([&] { return !player().isProtected; }, 200);
  // The first physics step after the blink finds the trap again: small now, so that is death.
  until([&] { return player().isDead; }, 3);
  EXPECT_TRUE(player().isDead);
}

// Star power keeps traps harmless for as long as it lasts, also when a blink after a hit or a growth
// ends in the middle of it.
TEST_F(PlayerPower, TrapsStayHarmlessUnderTheStarWhenABlinkOrAGrowthEnds) {
  withTrapAtSpawn();
  start();
  player().IncreaseLifeTo(2);  // the growth ends on the trap: hit, small, blinking
  ASSERT_GE(until([&] { return player().lifes == 1; }, 60), 0);
  ASSERT_TRUE(player().isProtected);
  player().StartProtectedByStar(0);  // a star caught during the blink
  runFor(2.0);                       // the blink is over; the star is not
  ASSERT_TRUE(player().collidesWithTrap);
  EXPECT_TRUE(player().isProtectedByStar);
  EXPECT_TRUE(player().isProtected);
  EXPECT_FALSE(player().isDead);
  // A mushroom under the star: the growth ends, the star goes on.
  player().IncreaseLife();
  runFor(0.5);
  EXPECT_FALSE(player().growingUp);
  EXPECT_TRUE(player().isProtected);
  EXPECT_EQ(player().lifes, 2);
  // The star's end hands the player back to the trap.
  player().DisableProtectedByStar();
  frames(3);
  EXPECT_EQ(player().lifes, 1);
}

TEST_F(PlayerPower, DeathWhenSmallPlaysTheDeathJumpAndEmptiesTheSavedPower) {
  eng::SettingsStore::instance().setString("PLAYER_STATE", "2;3");
  hub.checkpointPosition = {7, 3};
  options.level = 3;
  start();
  settle();
  ASSERT_EQ(player().lifes, 2);
  player().DecreaseLife();
  runFor(0.4);
  player().DecreaseLife();  // the blink protects from contacts only; this is a direct hit
  EXPECT_TRUE(player().isDead);
  EXPECT_EQ(player().lifes, 0);
  EXPECT_EQ(eng::SettingsStore::instance().getString("PLAYER_STATE"), "");
  EXPECT_EQ(hub.posreplay, (eng::Vec3{7, 3, 0}));
  EXPECT_TRUE(hub.replaybuygem);
  EXPECT_EQ(player().shownSprite(), player().dieFrames[0].array[0]);
  // Still for 0.8 s, then up and backwards (facing right: to the left) and through the ground.
  const eng::Vec3 at = pos();
  runFor(0.75);
  EXPECT_EQ(pos(), at);
  runFor(0.1);
  EXPECT_GT(body().velocity().y, 0.0f);
  EXPECT_LT(body().velocity().x, 0.0f);
  runFor(1.5);
  EXPECT_LT(pos().y, -3.0f);
}

TEST_F(PlayerPower, StarPowerEndsWithTheStarTrackAndTheFirstEndWins) {
  options.music = true;
  start();
  settle();
  game::GameMusicManager& music = *hub.MusicManager;
  const double length = music.StarMusic.length();
  ASSERT_GT(length, 1.0);
  player().StartProtectedByStar(0);
  EXPECT_TRUE(player().isProtectedByStar);
  EXPECT_TRUE(player().isProtected);
  // A second star halfway does not make it last longer.
  runFor(length / 2);
  player().StartProtectedByStar(0);
  // A scripted move that outlasts the star must not be cut short by its end.
  const eng::Vec3 from = pos();
  bool moveDone = false;
  scene().tweens().move(&player().entity(), from, length).onComplete([&] { moveDone = true; });
  runFor(length / 2 - 0.1);
  EXPECT_TRUE(player().isProtectedByStar);
  runFor(0.2);
  EXPECT_FALSE(player().isProtectedByStar);
  EXPECT_FALSE(player().isProtected);
  EXPECT_EQ(player().render->color(), (eng::Color{1, 1, 1, 1}));
  EXPECT_TRUE(scene().tweens().isTweening(&player().entity(), "move"));
  runFor(length / 2 + 0.1);
  EXPECT_TRUE(moveDone);
}

// The saved power level carries into the level after the one it was saved at, and no further.
TEST_F(PlayerPower, SavedPowerStateRestoresUpToTheNextLevel) {
  struct Case {
    const char* saved;
    int level;
    int lifes;
    bool big, canShot;
  };
  const Case cases[] = {
      {"3;5", 5, 3, true, true},
      {"3;5", 6, 3, true, true},
      {"3;5", 7, 1, false, false},
      {"2;14", 15, 2, true, false},
      {"1;14", 15, 1, false, false},
      {"", 2, 1, false, false},
      // Not two integers joined by ";", or a power level the game never writes: small.
      {"abc", 5, 1, false, false},
      {"3;", 5, 1, false, false},
      {";5", 5, 1, false, false},
      {"3;5;1", 5, 1, false, false},
      {" 3;5", 5, 1, false, false},
      {"7;5", 5, 1, false, false},
      {"0;5", 5, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.saved + "\" at level " + std::to_string(c.level));
    eng::SettingsStore::instance().setString("PLAYER_STATE", c.saved);
    options.level = c.level;
    start();
    EXPECT_EQ(player().lifes, c.lifes);
    EXPECT_EQ(looksBig(), c.big);
    EXPECT_EQ(player().canShot, c.canShot);
    EXPECT_EQ(player().playerColor, c.canShot ? 1 : 0);
    if (c.canShot) {
      EXPECT_EQ(player().shownSprite(), player().idleFrames[1].array[0]);
    }
  }
}

// Log lines of the process while a test runs.
class LogCapture {
 public:
  LogCapture() {
    SDL_LogGetOutputFunction(&previous_, &previousData_);
    SDL_LogSetOutputFunction(
        [](void* self, int, SDL_LogPriority, const char* message) {
          static_cast<LogCapture*>(self)->lines.push_back(message);
        },
        this);
  }
  ~LogCapture() { SDL_LogSetOutputFunction(previous_, previousData_); }
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;

 private:
  SDL_LogOutputFunction previous_ = nullptr;
  void* previousData_ = nullptr;
};

TEST_F(PlayerPower, AMalformedSavedPowerStateIsReportedOnceAndIgnored) {
  eng::SettingsStore::instance().setString("PLAYER_STATE", "big;5");
  options.level = 5;
  LogCapture log;
  start();
  frames(30);
  EXPECT_EQ(player().lifes, 1);
  EXPECT_EQ(log.count("PLAYER_STATE"), 1);
}

TEST(PlayerStateText, ParsesOnlyTwoIntegersWithAPowerLevelOfOneToThree) {
  EXPECT_EQ(game::PlayerState::parse("2;14")->level, 14);
  EXPECT_EQ(game::PlayerState::parse("3;-1")->lifes, 3);
  for (const char* bad : {"", ";", "2", "2;", "x;1", "2;1x", "2;;1", "4;1", "2 ;1"})
    EXPECT_FALSE(game::PlayerState::parse(bad).has_value()) << bad;
  EXPECT_EQ((game::PlayerState{2, 14}).format(), "2;14");
}

}  // namespace
