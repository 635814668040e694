#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/bosses/EnemyBoss2.h"
#include "game/entities/bosses/EnemyBoss6.h"
#include "game/entities/bosses/EnemyBossBase.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/LevelSlots.h"
#include "game/templates/EnemyTemplateData.h"
#include "game/templates/EntityTemplates.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// A boss level through the real loop: flat ground, the interface (timer, level-finish panel), the
// music manager on the recording device, and one boss from its real template. The boss stands out
// of view at first (the camera sits at x = 12.1 and does not follow); moving the camera to it starts
// the fight.
class Bosses : public PlayerFixture {
 protected:
  static constexpr float kFarX = 60;
  eng::SettingsStore& prefs = eng::SettingsStore::instance();
  std::string slot = "boss1Prefab";
  eng::Vec2 bossAt{kFarX, 0};
  eng::Entity* boss = nullptr;
  // Walls at these x, 8 high, when set: the arena the boss cannot leave.
  std::vector<float> walls;

  void SetUp() override {
    PlayerFixture::SetUp();
    game::registerEntityTemplates(engine.templates());
    options.interface = true;
    options.music = true;
    extraContent = [this](eng::Scene& s) {
      for (float x : walls) ground(s, {x, 4}, {1, 8});
      boss = s.instantiate(slot, {bossAt.x, bossAt.y, 0});
    };
  }
  void startLevel(int level) {
    options.level = level;
    start();
    play();
  }
  game::EnemyControllerBase& base() { return *boss->getComponent<game::EnemyControllerBase>(); }
  game::EnemyBossBase& bossBase() { return *boss->getComponent<game::EnemyBossBase>(); }
  eng::SpriteRenderer& look() { return *boss->getComponent<eng::SpriteRenderer>(); }
  std::string shown() { return look().sprite() ? look().sprite()->name : ""; }
  eng::Entity& cameraEntity() { return *scene().findWithTag("MainCamera"); }
  void lookAtBoss() {
    cameraEntity().setPosition({boss->position().x, 0, 0});
    frames(1);
  }
  eng::RecordingAudio& audio() {
    return static_cast<eng::RecordingAudio&>(eng::AudioDevice::instance().backend());
  }
  std::string musicPlaying() { return hub.MusicManager->audioSource->clip().name(); }
  bool panelShown(const std::string& name) {
    bool shown = false;
    scene().forEachEntity([&](eng::Entity& e) { shown |= e.name == name && e.activeInHierarchy(); });
    return shown;
  }
  bool finishShown() { return panelShown("LevelFinishGUI"); }
  std::string finishTitle() {
    auto* t = hub.gameMenusController->LevelCompleteText.get();
    return t ? t->getComponent<eng::UiText>()->text : "<none>";
  }
  // Takes the boss's lives one at a time, as stomps do, waiting out each blink.
  void defeat() {
    while (base().lifes > 1) {
      base().DecreaseLife();
      runFor(0.9);
    }
    base().DecreaseLife();
  }
  // Hides the player out of harm's way (and out of the boss's path).
  void parkPlayer() {
    body().setGravityScale(0);
    body().setVelocity({0, 0});
    player().entity().setPosition({-100, 50, 0});
    frames(1);
  }
};

TEST_F(Bosses, TheFightStopsTheLevelTimerAndBringsTheBossMusic) {
  startLevel(20);
  const int before = player().time;
  runFor(3);
  EXPECT_LT(player().time, before) << "out of view the boss waits and the clock runs";
  EXPECT_FALSE(base().started);
  EXPECT_NE(musicPlaying(), "BossMusic");

  lookAtBoss();
  frames(2);
  ASSERT_TRUE(bossBase().TimerStop);
  const int atFight = player().time;
  EXPECT_EQ(musicPlaying(), "BossMusic");
  parkPlayer();
  runFor(30);
  EXPECT_EQ(player().time, atFight) << "the clock stands still for the whole fight";
  const std::string time = hub.gameMenusController->TimeText->getComponent<eng::UiText>()->text;
  EXPECT_NE(time.find(std::to_string(atFight)), std::string::npos) << time;
}

// The level ends 3 s of game time after the defeat, once: the panel, the level's saved keys and the
// gems are written once however often the end is asked for. A pause in between delays it.
// A boss that stands in view from the start walks at once; its fight still stops the clock that the
// end of "Get Ready" starts, and the boss music wins over the place music.
TEST_F(Bosses, ABossInViewFromTheStartStillStopsTheClock) {
  bossAt = {18, 0};
  startLevel(20);
  frames(2);
  const int atFight = player().time;
  EXPECT_EQ(musicPlaying(), "BossMusic");
  parkPlayer();
  runFor(10);
  EXPECT_EQ(player().time, atFight);
}

TEST_F(Bosses, TheDefeatEndsTheLevelOnceThreeSecondsLater) {
  for (const bool pauseBetween : {false, true}) {
    SCOPED_TRACE(pauseBetween ? "paused for 2 s" : "no pause");
    prefs.setInt("GEMS", 0);
    prefs.setInt("POINTS20", 0);
    startLevel(20);
    lookAtBoss();
    parkPlayer();
    hub.score = 1000;
    defeat();
    const int defeatScore = hub.score;
    EXPECT_EQ(defeatScore, 1000 + 7000);
    if (pauseBetween) {
      runFor(1);
      eng::Time::setTimeScale(0);
      runFor(2);
      EXPECT_FALSE(finishShown());
      eng::Time::setTimeScale(1);
      runFor(1.9);
    } else {
      runFor(2.9);
    }
    EXPECT_FALSE(finishShown());
    EXPECT_EQ(prefs.getInt("POINTS20"), 0);
    runFor(0.15);
    EXPECT_TRUE(finishShown());
    EXPECT_EQ(prefs.getInt("POINTS20"), defeatScore);
    EXPECT_EQ(prefs.getInt("GEMS"), 20) << "world 1's reward, nothing for a tenth level";
    EXPECT_NE(finishTitle(), "GAME FINISHED");

    bossBase().BossKilled();  // a second end changes nothing
    eng::Time::setTimeScale(1);
    runFor(5);
    EXPECT_EQ(prefs.getInt("GEMS"), 20);
    EXPECT_TRUE(boss->activeInHierarchy()) << "the boss outlives its defeat";
    eng::Time::setTimeScale(1);
  }
}

TEST_F(Bosses, AFallenBossPlaysItsDeathFramesAndStays) {
  startLevel(20);
  lookAtBoss();
  parkPlayer();
  audio().clear();
  defeat();
  std::vector<std::string> seen{shown()};
  for (int i = 0; i < 120; ++i) {
    frames(1);
    if (shown() != seen.back()) seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"boss_1_die_0", "boss_1_die_1", "boss_1_die_2"}));
  EXPECT_FLOAT_EQ(base().animationSpeed, 0.15f);
  const auto shots = audio().clipsStarted();
  EXPECT_NE(std::find(shots.begin(), shots.end(), "levelClearClip"), shots.end());
  EXPECT_EQ(hub.MusicManager->audioSource->volume(), 0) << "the music is muted";
}

// A hit that leaves the boss alive: red and blinking for 0.8 s, shrugging off the player meanwhile.
TEST_F(Bosses, AStompCostsOneLifeAndFlashesTheBossRed) {
  bossAt = {20, 0};
  startLevel(20);
  lookAtBoss();
  const int lives = base().lifes;
  // Drop the player onto the boss's back.
  player().entity().setPosition({boss->position().x, 4.5f, 0});
  body().setVelocity({0, -5});
  ASSERT_GE(until([&] { return base().lifes < lives; }, 120), 0);
  EXPECT_EQ(base().lifes, lives - 1);
  frames(2);
  EXPECT_TRUE(base().isProtected);
  EXPECT_LT(look().color().g, 0.5f);
  EXPECT_FLOAT_EQ(look().color().r, 1);
  EXPECT_GT(body().velocity().y, 0) << "the player bounces off";
  runFor(1);
  EXPECT_FALSE(base().isProtected);
  EXPECT_FLOAT_EQ(look().color().g, 1);
  EXPECT_FLOAT_EQ(look().color().a, 1);
}

// Star power costs a boss one life per touch, and the blink after it shields the boss: touches during
// the blink change nothing, the next touch after it costs one more life. The player is never hurt.
TEST_F(Bosses, AStarPoweredPlayerCostsABlinkingBossNothingMore) {
  bossAt = {20, 0};
  startLevel(20);
  lookAtBoss();
  base().movementVelocity = 0;  // holds still, so that only the player's touches count
  boss->getComponent<eng::Rigidbody>()->setVelocity({0, 0});
  const int lives = base().lifes;
  ASSERT_GE(lives, 3);
  player().StartProtectedByStar(0);
  // The player runs in from just left of the boss, then is taken away again.
  auto touch = [&] {
    player().entity().setPosition({boss->position().x - 2.2f, 0.05f, 0});
    press(SDL_SCANCODE_RIGHT);
    runFor(0.12);
    release(SDL_SCANCODE_RIGHT);
    player().entity().setPosition({boss->position().x - 5, 0.05f, 0});
    body().setVelocity({0, 0});
    frames(2);
  };
  touch();
  EXPECT_EQ(base().lifes, lives - 1) << "the first touch";
  EXPECT_TRUE(base().GetProtected());
  for (int i = 0; i < 3; ++i) touch();  // about 0.45 s, inside the 0.8 s blink
  EXPECT_EQ(base().lifes, lives - 1) << "touches during the blink";
  ASSERT_GE(until([&] { return !base().GetProtected(); }, 120), 0);
  touch();
  EXPECT_EQ(base().lifes, lives - 2) << "the first touch after the blink";
  EXPECT_EQ(player().GetLifesCount(), 1);
  EXPECT_FALSE(player().GetDead());
}

// A non-final boss opens the first level of the next world, wherever in its world it stands.
TEST_F(Bosses, ABossOpensTheNextWorld) {
  struct Case {
    int level;
    const char* opened;
    const char* notOpened;
  };
  for (const Case c : {Case{15, "UNLOCKED_LEVELS21", "UNLOCKED_LEVELS41"},
                       Case{20, "UNLOCKED_LEVELS21", "UNLOCKED_LEVELS41"},
                       Case{21, "UNLOCKED_LEVELS41", "UNLOCKED_LEVELS61"},
                       Case{60, "UNLOCKED_LEVELS61", "UNLOCKED_LEVELS81"},
                       Case{80, "UNLOCKED_LEVELS81", "UNLOCKED_LEVELS61"}}) {
    SCOPED_TRACE(c.level);
    eng::SettingsStore::open("");
    startLevel(c.level);
    lookAtBoss();
    parkPlayer();
    defeat();
    runFor(2.9);
    EXPECT_EQ(prefs.getInt(c.opened), 0);
    runFor(0.2);
    EXPECT_EQ(prefs.getInt(c.opened), 1);
    EXPECT_EQ(prefs.getInt(c.notOpened), 0);
    EXPECT_EQ(prefs.getInt("UNLOCKED_LEVELS" + std::to_string(c.level + 1)), 1) << "and the next level";
    eng::Time::setTimeScale(1);
  }
}

TEST_F(Bosses, TheFinalBossCompletesTheGame) {
  slot = "boss4Prefab_Map4";
  startLevel(75);
  ASSERT_TRUE(bossBase().isFinalBoss);
  lookAtBoss();
  parkPlayer();
  defeat();
  runFor(3.1);
  EXPECT_TRUE(finishShown());
  EXPECT_EQ(finishTitle(), "GAME FINISHED");
  EXPECT_EQ(prefs.getInt("UNLOCKED_LEVELS81"), 0) << "the final boss opens no world";
  EXPECT_EQ(prefs.getInt("UNLOCKED_LEVELS76"), 1);
  EXPECT_GT(prefs.getInt("POINTS75"), 0);
}

// --- Knock-outs and falls -----------------------------------------------------------------------

// A bump from below that knocks out whatever walks on a block costs a boss one life, like a stomp:
// it flashes red, shrugs off a second bump while it blinks, and scores 7000 once, at its last life.
TEST_F(Bosses, ABumpedBlockCostsABossOneLifeAtATime) {
  bossAt = {20, 4};
  eng::Entity* head = nullptr;
  auto inner = extraContent;
  extraContent = [&, inner](eng::Scene& s) {
    for (int i = 0; i < 5; ++i) s.instantiate("destroyBlockPrefab_Map1", {18.f + i, 3.5f, 0});
    head = s.createEntity("PlayerHead");
    head->tag = "PlayerHead";
    head->setPosition({-10, -10, 0});
    head->addComponent<eng::Rigidbody>()->setBodyType(eng::Rigidbody::BodyType::Kinematic);
    head->addComponent<eng::BoxCollider>()->setSize({0.5f, 0.2f});
    head->getComponent<eng::BoxCollider>()->setTrigger(true);
    s.awaken(head);
    inner(s);
  };
  startLevel(20);
  lookAtBoss();
  player().entity().setPosition({6, 0.5f, 0});  // away on the ground: a bump needs a live player
  base().movementVelocity = 0;                  // stands where the bump comes
  base().rigid->setVelocity({0, 0});
  base().rigid->setPosition({20, 4});
  runFor(0.5);
  const int lives = base().lifes;
  ASSERT_GE(lives, 3);
  hub.score = 0;
  auto bump = [&] {
    auto* rb = head->getComponent<eng::Rigidbody>();
    rb->setPosition({20, 3.5f - 0.55f});
    rb->setVelocity({0, 3});
    frames(3);
    rb->setVelocity({0, 0});
    rb->setPosition({-10, -10});
    frames(2);
  };
  bump();
  EXPECT_EQ(base().lifes, lives - 1);
  EXPECT_LT(look().color().g, 0.5f) << "the hurt flash";
  EXPECT_FALSE(look().flipY) << "not thrown upside down";
  EXPECT_EQ(hub.score, 0);
  runFor(0.3);
  bump();
  EXPECT_EQ(base().lifes, lives - 1) << "a bump while it blinks costs nothing";
  while (base().lifes > 0) {
    runFor(1);
    const int before = base().lifes;
    bump();
    ASSERT_EQ(base().lifes, before - 1);
  }
  EXPECT_EQ(hub.score, 7000) << "one defeat, scored once";
  runFor(3.2);
  EXPECT_TRUE(finishShown());
  EXPECT_TRUE(boss->activeInHierarchy());
}

// A kicked shell slides through the leaping boss. The bosses' templates keep them out of the
// enemies' quarrels, so the shell passes harmlessly; a boss that does take part loses one life per
// pass, like a stomp, blinks, and is never knocked out at once nor scored twice.
TEST_F(Bosses, AShellKickedIntoALeapingBossCostsItAtMostALifePerPass) {
  for (const bool takesPart : {false, true}) {
    SCOPED_TRACE(takesPart ? "the boss meets enemies" : "the template's boss");
    slot = "boss1Prefab_Map1";
    bossAt = {30, 0};
    walls = {14, 46};
    game::EnemyControllerBase* shell = nullptr;
    extraContent = [&](eng::Scene& s) {
      for (float x : walls) ground(s, {x, 4}, {1, 8});
      boss = s.instantiate(slot, {bossAt.x, bossAt.y, 0});
      shell = s.instantiate("turtlePrefab_Map1", {18, 0, 0})->getComponent<game::EnemyControllerBase>();
    };
    startLevel(20);
    lookAtBoss();
    parkPlayer();
    ASSERT_GE(until([&] { return shell->Started(); }, 300), 0);
    if (takesPart) base().collidesWithOtherEnemies = true;
    const int lives = base().lifes;
    hub.score = 0;
    runFor(1.7);  // the boss crouches; the shell meets it as it takes off
    shell->DecreaseLife();
    ASSERT_TRUE(shell->isPaused());
    shell->Slide(false);
    std::vector<double> losses;
    int last = lives;
    for (int i = 0; i < static_cast<int>(8 / kFrame); ++i) {
      frames(1);
      ASSERT_GE(base().lifes, last - 1) << "two lives at once at frame " << i;
      if (base().lifes < last) losses.push_back(eng::Time::time());
      last = base().lifes;
      ASSERT_FALSE(look().flipY) << "knocked out at frame " << i;
    }
    if (takesPart) {
      ASSERT_FALSE(losses.empty()) << "the shell never met the boss";
      for (size_t k = 1; k < losses.size(); ++k) EXPECT_GE(losses[k] - losses[k - 1], 0.8 - 1e-6);
    } else {
      EXPECT_TRUE(losses.empty());
    }
    EXPECT_EQ(hub.score, base().lifes < 1 ? 7000 : 0);
    EXPECT_TRUE(shell->GetSliding()) << "the shell slides on";
    eng::Time::setTimeScale(1);
  }
}

// A boss that walks off into a pit counts as defeated: 7000 points once, and the level ends 3 s
// later, once, with the boss kept below the level.
TEST_F(Bosses, ABossThatFallsIntoAPitEndsTheLevelOnce) {
  options.groundTo = 40;
  bossAt = {37, 0};
  prefs.setInt("GEMS", 0);
  prefs.setInt("POINTS20", 0);
  startLevel(20);
  lookAtBoss();
  parkPlayer();
  if (!look().flipX) base().Flip();  // off to the right, over the edge
  hub.score = 0;
  eng::Ref<eng::Entity> alive = boss;
  ASSERT_GE(until([&] { return !alive || base().lifes < 1; }, 300), 0);
  ASSERT_TRUE(alive) << "a boss that falls out must stay for the level's end";
  EXPECT_LE(boss->position().y, game::EnemyControllerBase::kFallOutY);
  EXPECT_EQ(hub.score, 7000);
  runFor(2.8);
  EXPECT_FALSE(finishShown());
  runFor(0.4);
  EXPECT_TRUE(finishShown());
  EXPECT_EQ(prefs.getInt("POINTS20"), 7000);
  EXPECT_EQ(prefs.getInt("GEMS"), 20);
  runFor(5);
  EXPECT_EQ(prefs.getInt("GEMS"), 20) << "the end comes once";
  EXPECT_EQ(hub.score, 7000);
  EXPECT_TRUE(boss->activeInHierarchy());
  EXPECT_GT(boss->position().y, game::EnemyControllerBase::kFallOutY - 2) << "stopped, not falling on";
  eng::Time::setTimeScale(1);
}

// A castle ghost that sweeps through the player after the boss is beaten, in the 3 s before the
// result or behind the level-finish panel (whose free-coins gift runs the level's clock again),
// hurts nobody: the player keeps its power level for the next level and no time-out panel follows.
TEST_F(Bosses, NothingLeftInTheLevelUndoesABeatenBoss) {
  struct Case {
    const char* when;
    double ghostAfter;  // seconds from the defeat
  };
  for (const Case c : {Case{"before the result", 0.0}, Case{"behind the finish panel", 3.2}}) {
    SCOPED_TRACE(c.when);
    eng::SettingsStore::open("");
    startLevel(20);
    lookAtBoss();
    defeat();
    const float standX = boss->position().x - 4;
    player().entity().setPosition({standX, 0, 0});
    body().setVelocity({0, 0});
    runFor(c.ghostAfter);
    eng::Time::setTimeScale(1);  // as the gift does while its panel is open
    const float feet = player().entity().position().y;
    eng::Entity* ghost = scene().instantiate("ghostPrefab", {standX + 2, 12, 0});
    eng::Ref<eng::Entity> ref(ghost);
    runFor(1.2);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ghost->position().y, feet + 1.5f, 0.35f) << "the ghost hangs where it sweeps through";
    runFor(5);
    EXPECT_FALSE(player().GetDead());
    EXPECT_EQ(player().GetLifesCount(), 1);
    EXPECT_TRUE(finishShown());
    EXPECT_FALSE(panelShown("TimeoutGUI"));
    EXPECT_EQ(prefs.getString("PLAYER_STATE"), "1;20");
    EXPECT_EQ(prefs.getInt("UNLOCKED_LEVELS21"), 1);
    eng::Time::setTimeScale(1);
  }
}

// --- The leap ------------------------------------------------------------------------------------

class LeapingBoss : public Bosses {
 protected:
  void SetUp() override {
    Bosses::SetUp();
    slot = "boss1Prefab_Map1";
    bossAt = {30, 0};
    walls = {14, 46};
  }
  bool crouching() { return shown() == "boss_2_jump_0"; }
  float vy() { return base().rigid->velocity().y; }
};

// From the fight's start: crouch at 1.5 s, leap (+-10, 10) the way it faces 0.5 s later, land and
// walk at the leap's speed; again every 4.5 s.
TEST_F(LeapingBoss, CrouchesAndLeapsOnItsBeat) {
  startLevel(20);
  lookAtBoss();
  parkPlayer();
  ASSERT_TRUE(base().started);
  eng::Ref<eng::Entity> alive = boss;
  std::vector<double> crouches, takeOffs, landings;
  std::vector<float> leapVx;
  std::string airSprite;
  bool wasCrouching = false, wasRising = false, wasAir = false;
  const double t0 = eng::Time::time() - kFrame;
  for (int i = 0; i < static_cast<int>(12 / kFrame); ++i) {
    frames(1);
    ASSERT_TRUE(alive) << "gone at frame " << i;
    const double t = eng::Time::time() - t0;
    if (crouching() && !wasCrouching) crouches.push_back(t);
    wasCrouching = crouching();
    const bool rising = vy() > 5;
    if (rising && !wasRising) {
      takeOffs.push_back(t);
      airSprite = shown();
      leapVx.push_back(base().rigid->velocity().x);
    }
    wasRising = rising;
    const bool air = std::fabs(vy()) > 0.01f;
    if (!air && wasAir) landings.push_back(t);
    wasAir = air;
  }
  ASSERT_EQ(crouches.size(), 3u);
  EXPECT_NEAR(crouches[0], 1.5, 0.05);
  EXPECT_NEAR(crouches[1], 6.0, 0.05);
  EXPECT_NEAR(crouches[2], 10.5, 0.05);
  ASSERT_GE(takeOffs.size(), 2u);
  EXPECT_NEAR(takeOffs[0], 2.0, 0.05);
  EXPECT_NEAR(takeOffs[1], 6.5, 0.05);
  EXPECT_FLOAT_EQ(std::fabs(leapVx[0]), 10);
  EXPECT_EQ(airSprite, "boss_2_jump_1");
  EXPECT_FLOAT_EQ(base().movementVelocity, 10);
  ASSERT_FALSE(landings.empty());
  EXPECT_NEAR(landings[0], 2.0 + 2 * 10 / 30.0, 0.1) << "a leap of 10 up under the level's gravity";
}

TEST_F(LeapingBoss, LeapsTheWayItFaces) {
  for (const bool faceRight : {false, true}) {
    SCOPED_TRACE(faceRight ? "facing right" : "facing left");
    startLevel(20);
    lookAtBoss();
    parkPlayer();
    runFor(1.6);
    ASSERT_TRUE(crouching());
    look().flipX = faceRight;
    const float x = boss->position().x;
    runFor(0.5);
    EXPECT_FLOAT_EQ(base().rigid->velocity().x, faceRight ? 10.f : -10.f);
    runFor(0.3);
    EXPECT_EQ(boss->position().x > x, faceRight);
  }
}

TEST_F(LeapingBoss, ABossDefeatedWhileCrouchingNeverTakesOff) {
  startLevel(20);
  lookAtBoss();
  parkPlayer();
  runFor(1.6);
  ASSERT_TRUE(crouching());
  base().lifes = 1;
  base().DecreaseLife();
  const eng::Vec3 at = boss->position();
  for (int i = 0; i < static_cast<int>(10 / kFrame); ++i) {
    frames(1);
    ASSERT_LE(vy(), 0.01f) << "frame " << i;
  }
  EXPECT_NEAR(boss->position().x, at.x, 0.01);
  EXPECT_TRUE(finishShown());
}

// --- The swoop -----------------------------------------------------------------------------------

class SwoopingBoss : public Bosses {
 protected:
  void SetUp() override {
    Bosses::SetUp();
    slot = "boss5Prefab";
    bossAt = {34, 11};
  }
  eng::Vec3 at() { return boss->position(); }
  int swoopSounds() {
    const auto shots = audio().clipsStarted();
    return static_cast<int>(std::count(shots.begin(), shots.end(), "bossSwoopClip"));
  }
};

// Wait 4 s, swoop 2 s to 21.875 units left at the same height through a dip of 10.9375, wait 4 s,
// swoop back along the same curve; the clip at the start of each swoop; facing each swoop.
TEST_F(SwoopingBoss, SwoopsLeftAndBackOnATwelveSecondCycle) {
  startLevel(20);
  lookAtBoss();
  parkPlayer();
  audio().clear();
  const eng::Vec3 start = at();
  const bool faceAtStart = look().flipX;
  runFor(3.9);
  EXPECT_EQ(at(), start) << "the first swoop waits 4 s";
  EXPECT_EQ(swoopSounds(), 0);
  runFor(0.2);
  EXPECT_EQ(swoopSounds(), 1);
  EXPECT_LT(at().x, start.x);
  runFor(0.9);  // halfway: the bottom of the dip
  EXPECT_NEAR(at().x, start.x - 10.9375, 0.5);
  EXPECT_NEAR(at().y, start.y - 10.9375, 0.3);
  EXPECT_EQ(look().flipX, faceAtStart) << "the leftward swoop keeps the first facing";
  runFor(1.0);
  EXPECT_NEAR(at().x, start.x - 21.875, 1e-3);
  EXPECT_NEAR(at().y, start.y, 1e-3);
  runFor(3.9);
  EXPECT_EQ(look().flipX, !faceAtStart) << "turned for the way back";
  EXPECT_NEAR(at().x, start.x - 21.875, 1e-3);
  EXPECT_EQ(swoopSounds(), 1);
  runFor(1.1);  // halfway back: the same bottom
  EXPECT_EQ(swoopSounds(), 2);
  EXPECT_NEAR(at().x, start.x - 10.9375, 0.5);
  EXPECT_NEAR(at().y, start.y - 10.9375, 0.3);
  runFor(1.1);  // a frame or two late: each swoop starts on the frame after the last one ends
  EXPECT_NEAR(at().x, start.x, 1e-3);
  EXPECT_NEAR(at().y, start.y, 1e-3);
  runFor(4.9);
  EXPECT_EQ(swoopSounds(), 3) << "and round again";
}

TEST_F(SwoopingBoss, ABossDefeatedMidSwoopStopsWhereItIs) {
  startLevel(20);
  lookAtBoss();
  parkPlayer();
  runFor(4.7);
  base().lifes = 1;
  base().DecreaseLife();
  frames(1);
  const eng::Vec3 where = at();
  EXPECT_LT(where.y, bossAt.y - 3) << "caught low in the dip";
  runFor(5);
  EXPECT_EQ(at(), where);
  EXPECT_TRUE(finishShown());
}

// --- The templates -------------------------------------------------------------------------------

// Every slot of the boss table builds a boss with its movement; exactly one is the final boss.
TEST_F(Bosses, EveryBossSlotBuildsABoss) {
  startLevel(20);
  int finals = 0;
  for (int n = 1; n <= 8; ++n) {
    const std::string s = game::LevelSlots::enemy("skeleton", std::to_string(n), 20).slot;
    SCOPED_TRACE(s);
    eng::Entity* e = scene().instantiate(s, {kFarX + 10.f * n, 0, 0});
    ASSERT_NE(e, nullptr);
    auto* b = e->getComponent<game::EnemyControllerBase>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isBoss);
    EXPECT_TRUE(b->dontDestroyWhenDie) << "it must outlive its defeat";
    EXPECT_EQ(b->walkSprites.front(), "boss_" + std::to_string(n) + "_walk_0");
    auto* bb = e->getComponent<game::EnemyBossBase>();
    ASSERT_NE(bb, nullptr);
    finals += bb->isFinalBoss;
    EXPECT_FALSE(e->getComponent<game::EnemyBoss2>() && e->getComponent<game::EnemyBoss6>());
  }
  EXPECT_EQ(finals, 1);
}

// The boss values of a template file are read strictly: the file is refused with the reason.
TEST(BossTemplates, AFaultyBossIsRefusedWithItsReason) {
  const std::string head = R"j({"fields": {"isBoss": true, "walkSprites": ["a"]}, "slots": {"s": )j";
  struct Case {
    const char* slot;
    const char* says;
  };
  const Case cases[] = {
      {R"j({"behaviours": {"EnemyBoss2": {}}})j", "needs the crouch frame"},
      {R"j({"behaviours": {"EnemyBoss2": {"jumpSprites": []}}})j", "needs the crouch frame"},
      {R"j({"behaviours": {"EnemyBossBase": {"scale": 0}}})j", "scale\" must be above 0"},
      {R"j({"behaviours": {"EnemyBossBase": {"isFinal": true}}})j", "isFinal"},
      {R"j({"behaviours": {"EnemyBoss2": {"xVel": "fast", "jumpSprites": ["j"]}}})j", "xVel"},
      {R"j({"body": {"size": [0, 2]}})j", "body.size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    game::EnemyTemplateData d;
    std::string error;
    EXPECT_FALSE(game::EnemyTemplateData::parse("boss.json", head + c.slot + "}}", d, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  game::EnemyTemplateData d;
  std::string error;
  ASSERT_TRUE(game::EnemyTemplateData::parse(
      "boss.json", head + R"j({"body": {"size": [3, 2]}, "behaviours": {"EnemyBoss6": {}}}}})j", d, error))
      << error;
  EXPECT_EQ(d.slots.at("s").body.size.x, 3);
  EXPECT_EQ(d.slots.at("s").body.offset.y, 0.45f) << "the kind's offset stays";
}

}  // namespace
