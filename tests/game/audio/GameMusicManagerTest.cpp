/*
 * Drives the music manager on the recording backend and compares the clips it starts, in order,
 * with what play in a level should give. Tracks share one source while effects get temporary ones,
 * so the tests read them separately through tracks() and clipsStarted(). MusicFixture loads level
 * 1 before each test, and loadLevel clears the record, so the lists hold only what started since
 * the last load or clear. The clock moves only when runFor or frames steps the engine, which lets
 * a test stop just before or just after a clip's end.
 */
#include <gtest/gtest.h>

#include "game/audio/GameMusicManager.h"
#include "tests/game/audio/MusicFixture.h"

namespace {

using Kind = eng::AudioEvent::Kind;

TEST_F(MusicFixture, CreationRegistersAndPicksTheBaseTrackWithoutPlaying) {
  // The tested multiples of ten get the castle track and their neighbours the main one: 9 and 11
  // sit on either side of 10, and 79 just below 80.
  struct Case {
    int level;
    const char* base;
  } cases[] = {{1, "MainMusic"},    {9, "MainMusic"},  {10, "CastleMusic"}, {11, "MainMusic"},
               {40, "CastleMusic"}, {79, "MainMusic"}, {80, "CastleMusic"}};
  for (auto& c : cases) {
    loadLevel(c.level);
    ASSERT_TRUE(hub.MusicManager) << c.level;
    EXPECT_EQ(music().mainClip.name(), c.base) << c.level;
    EXPECT_TRUE(music().audioSource) << c.level;
    EXPECT_FLOAT_EQ(music().savedVolume, 1) << c.level;
    // A few frames are run so that a start put off to a later update would show up too.
    frames(5);
    EXPECT_TRUE(rec->events().empty()) << "nothing plays before the level-start overlay asks";
  }
}

TEST_F(MusicFixture, EveryClipFieldIsLoadedFromTheTemplate) {
  for (auto& f : game::GameMusicManager::clipFields()) {
    EXPECT_EQ((music().*f.field).name(), f.name);
    EXPECT_TRUE((music().*f.field).loaded()) << f.name;
  }
  // The tolerance of one millisecond is eight samples at the 8000 Hz of the test files.
  EXPECT_NEAR(music().StarMusic.length(), kStar, 1e-3);
  EXPECT_TRUE(source().loop());
}

TEST_F(MusicFixture, PlaceTracksSwitchFromTheStartAndAreRemembered) {
  music().PlayMainMusic();
  runFor(0.5);
  music().PlayMainMusic();
  EXPECT_NEAR(source().time(), 0, 1e-9) << "a switch always starts the track from its beginning";
  music().PlayCloudsMusic();
  music().PlayWaterMusic();
  music().PlayUndergroundMusic();
  EXPECT_EQ(tracks(), (Tracks{"MainMusic", "MainMusic", "CloudsMusic", "WaterMusic", "UndergroundMusic"}));
  EXPECT_EQ(music().GetAudioClip().name(), "UndergroundMusic");
  // PlayMainClip starts the base track chosen for the level, which is MainMusic on level 1.
  music().PlayMainClip();
  EXPECT_EQ(tracks().back(), "MainMusic");
}

TEST_F(MusicFixture, UndergroundDuringTheStarWaitsForTheStarToEnd) {
  music().PlayMainMusic();
  music().PlayStarMusic();
  runFor(1.0);
  music().PlayUndergroundMusic();
  EXPECT_EQ(tracks(), (Tracks{"MainMusic", "StarMusic"})) << "the star track keeps playing";
  // While the star track plays, a place track is only stored in savedClip, and the star's end
  // starts whatever is stored there.
  EXPECT_EQ(music().savedClip.name(), "UndergroundMusic");
  // Stops about 2.95 s after the star began (1.0 + 1.95), just short of its 3 s; the next 0.1 s
  // steps over the end.
  runFor(kStar - 1.0 - 0.05);
  EXPECT_EQ(tracks().back(), "StarMusic");
  EXPECT_EQ(player->starEnds, 0);
  runFor(0.1);
  EXPECT_EQ(tracks(), (Tracks{"MainMusic", "StarMusic", "UndergroundMusic"}));
  EXPECT_EQ(player->starEnds, 1);
}

TEST_F(MusicFixture, LeavingABonusAreaDuringTheStarQueuesTheBaseTrack) {
  loadLevel(30);  // a castle level: the base track is the castle's
  music().PlayCastleMusic();
  music().PlayUndergroundMusic();
  music().PlayStarMusic();
  runFor(1.0);
  music().PlayMainClip();
  EXPECT_EQ(music().savedClip.name(), "CastleMusic");
  // One second has passed already, so this runs to about 4 s, well past the star's end at 3 s.
  runFor(kStar);
  EXPECT_EQ(tracks(), (Tracks{"CastleMusic", "UndergroundMusic", "StarMusic", "CastleMusic"}));
}

TEST_F(MusicFixture, StarEndingAfterDeathOrFinishStartsNothingButStillEndsTheStar) {
  for (bool dead : {true, false}) {
    // Loading the level again creates a new FakePlayer, so starEnds counts from 0 in both passes.
    loadLevel(1);
    music().PlayMainMusic();
    music().PlayStarMusic();
    runFor(1.0);
    // The first pass has a dead player in an unfinished level, the second a living one in a
    // finished level, so each condition is tested alone.
    player->dead = dead;
    player->finished = !dead;
    runFor(kStar);
    EXPECT_EQ(tracks(), (Tracks{"MainMusic", "StarMusic"})) << (dead ? "dead" : "finished");
    EXPECT_EQ(player->starEnds, 1);
  }
}

TEST_F(MusicFixture, BossFightSwitchesAtOnceEvenOverTheStar) {
  music().PlayMainMusic();
  music().PlayStarMusic();
  runFor(1.0);
  // The boss track does not wait in savedClip as the underground track does, but it leaves the
  // star's pending hand-back in place, which then fires at 3 s.
  music().PlayBossMusic();
  EXPECT_EQ(tracks(), (Tracks{"MainMusic", "StarMusic", "BossMusic"}));
  runFor(kStar);
  EXPECT_EQ(tracks(), (Tracks{"MainMusic", "StarMusic", "BossMusic", "BossMusic"}))
      << "the star's end starts the boss track again from its beginning";
}

TEST_F(MusicFixture, ASecondStarRestartsTheTrackButTheFirstStillEndsIt) {
  music().PlayMainMusic();
  music().PlayStarMusic();
  runFor(1.0);
  music().PlayStarMusic();
  EXPECT_EQ(tracks(), (Tracks{"MainMusic", "StarMusic", "StarMusic"}));
  // The stars start at 0 s and 1 s, so their hand-backs fall due at 3 s and 4 s. This stops at
  // about 3.05 s, between the two, and the later run of one second passes the other.
  runFor(kStar - 1.0 + 0.05);
  EXPECT_EQ(tracks().back(), "MainMusic") << "the first pair fires at its own time";
  EXPECT_EQ(player->starEnds, 1);
  runFor(1.0);
  EXPECT_EQ(tracks(), (Tracks{"MainMusic", "StarMusic", "StarMusic", "MainMusic", "MainMusic"}));
  EXPECT_EQ(player->starEnds, 2);
}

TEST_F(MusicFixture, StarHandBackWaitsThroughAPause) {
  music().PlayMainMusic();
  music().PlayStarMusic();
  runFor(1.0);
  eng::Time::setTimeScale(0);
  // A fixed number of frames is stepped here, since runFor loops until Time::time() has moved on.
  frames(120);  // two seconds of pause
  EXPECT_EQ(tracks().back(), "StarMusic");
  eng::Time::setTimeScale(1);
  runFor(kStar - 1.0 + 0.05);
  EXPECT_EQ(tracks().back(), "MainMusic");
  // The recorded time includes the pause: 1 s of star, 2 s paused and the remaining 2 s make 5 s.
  EXPECT_NEAR(rec->events().back().time, kStar + 2.0, 0.05);
}

TEST_F(MusicFixture, CheckpointTrackIsPlayedAgainByName) {
  music().PlayWaterMusic();
  // The name is kept in the hub, which outlives the scene, so the new manager can look the clip up
  // after the reload.
  hub.audioClipCheckpoint = music().GetAudioClip().name();
  loadLevel(1);
  music().PlayAudioClip(hub.audioClipCheckpoint);
  EXPECT_EQ(tracks(), (Tracks{"WaterMusic"}));
  EXPECT_EQ(music().GetAudioClip().name(), "WaterMusic");
  // TearDown does not reset this field, and the hub is shared with later tests.
  hub.audioClipCheckpoint.clear();
}

TEST_F(MusicFixture, UnmuteAfterAMuteAtVolumeZeroRestoresTheEarlierVolume) {
  music().PlayMainMusic();
  source().setVolume(0.4f);
  music().MuteMusic(true);
  EXPECT_EQ(source().volume(), 0);
  music().MuteMusic(true);  // already silent: the volume to come back to stays
  // Had the second mute stored the current volume, this would be 0 and unmuting would leave the
  // track silent.
  EXPECT_FLOAT_EQ(music().savedVolume, 0.4f);
  music().MuteMusic(false);
  EXPECT_FLOAT_EQ(source().volume(), 0.4f);
  EXPECT_TRUE(source().isPlaying()) << "muting never stops the track";
  EXPECT_TRUE(rec->eventsOf(Kind::SourceStop).empty());
}

TEST_F(MusicFixture, SavedVolumeStartsAtTheSourcesVolume) {
  eng::Entity* e = engine.scene()->createEntity("manual");
  auto* src = e->addComponent<eng::MusicSource>();
  src->setVolume(0.3f);
  // The source comes first and already has its volume, because the manager takes over what it
  // finds when it is awakened.
  auto* m = e->addComponent<game::GameMusicManager>();
  engine.scene()->awaken(e);
  EXPECT_FLOAT_EQ(m->savedVolume, 0.3f);
  // Unmuting without an earlier mute writes savedVolume to the source, so a wrong starting value
  // would change the loudness here.
  m->MuteMusic(false);
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
}

TEST_F(MusicFixture, EffectsOverlapOnTemporarySourcesAndNeverCutTheMusic) {
  music().PlayMainMusic();
  music().MuteMusic(true);
  // Drops the start of the main track, leaving only the three effects in the record.
  rec->clear();
  music().PlayCoinSound();
  music().PlayCoinSound();
  music().PlayJumpNormalSound();
  EXPECT_EQ(temporarySources(), 3);
  auto starts = rec->eventsOf(Kind::SourceStart);
  ASSERT_EQ(starts.size(), 3u) << rec->describe();
  for (auto& s : starts) {
    EXPECT_NE(s.source, source().id());
    EXPECT_FLOAT_EQ(s.volume, 1) << "a muted track leaves the effects at full volume";
    EXPECT_FALSE(s.mute);
    EXPECT_FALSE(s.loop);
  }
  EXPECT_NE(starts[0].source, starts[1].source) << "the same effect twice plays twice at once";
  // An effect's source may stop, but the first recorded stop must not be the music's. The empty
  // check comes first because it guards the index.
  EXPECT_TRUE(rec->eventsOf(Kind::SourceStop).empty() ||
              rec->eventsOf(Kind::SourceStop)[0].source != source().id());
  runFor(kEffect + 0.05);
  EXPECT_EQ(temporarySources(), 0) << "each temporary source goes once its clip is over";
  EXPECT_EQ(rec->currentClip(source().id()), "MainMusic");
}

TEST_F(MusicFixture, EveryEffectOperationPlaysItsOwnClip) {
  using M = game::GameMusicManager;
  struct Case {
    void (M::*op)();
    const char* clip;
  } cases[] = {
      {&M::PlayCoinSound, "coinClip"},
      {&M::PlayEnemyStompSound, "enemyStompClip"},
      {&M::PlayJumpNormalSound, "jumpNormalClip"},
      {&M::PlayJumpWaterSound, "jumpWaterClip"},
      {&M::PlayHitBlockSound, "hitBlockClip"},
      {&M::PlayBlockDestroySound, "destroyBlockClip"},
      {&M::PlayMushroomAppearSound, "mushroomAppearClip"},
      {&M::PlayPlayerGrowupSound, "playerGrowupClip"},
      {&M::PlayShotSound, "shotClip"},
      {&M::PlayEnemyDeadSound, "enemyDeadClip"},
      {&M::PlayPlayerDecreaseSound, "playerDecreaseLifeClip"},
      {&M::PlayEnterPipeSound, "enterPipeClip"},
      {&M::PlayIceBlockSound, "iceBlockClip"},
      {&M::PlayRunningTimeSound, "runningTimeClip"},
      {&M::PlayTrampoline1Sound, "trampoline1Clip"},
      {&M::PlayTrampoline2Sound, "trampoline2Clip"},
      {&M::PlaySlidingEnemyBounceSound, "slidingEnemyBounceClip"},
      {&M::PlayBaloonSound, "baloonClip"},
      {&M::PlayEnemyStoneSound, "enemyStoneClip"},
      {&M::PlayExplosionSound, "explosionClip"},
      {&M::PlayFallingBlockSound, "fallingBlockClip"},
      {&M::PlayFlyingFishSound, "flyingFishClip"},
      {&M::PlayGhostSound, "ghostClip"},
      {&M::PlayGameOverSound, "gameOverClip"},
      {&M::PlayFlagDownSound, "flagDownClip"},
      {&M::PlayLevelClearSound, "levelClearClip"},
      {&M::PlayHighscoreSound, "highscoreClip"},
  };
  // No frame runs between the cases, so the jingle that follows the flag sound later cannot slip
  // into another case's list.
  for (auto& c : cases) {
    rec->clear();
    (music().*c.op)();
    EXPECT_EQ(rec->clipsStarted(), (Tracks{c.clip})) << c.clip;
  }
}

TEST_F(MusicFixture, FlagSoundIsFollowedByTheLevelClearJingleAfterItsLength) {
  music().PlayFlagDownSound();
  // The flag clip lasts 0.5 s: the first look is at about 0.45 s, the second at about 0.55 s.
  runFor(kFlag - 0.05);
  EXPECT_EQ(rec->clipsStarted(), (Tracks{"flagDownClip"}));
  runFor(0.1);
  EXPECT_EQ(rec->clipsStarted(), (Tracks{"flagDownClip", "levelClearClip"}));
}

TEST_F(MusicFixture, EffectsPassedByOthersPlayToo) {
  music().PlayClip(device.loadClip("coinClip"));
  music().PlayClip(eng::AudioClip());  // an unset clip: nothing, not even a source
  EXPECT_EQ(rec->clipsStarted(), (Tracks{"coinClip"}));
  EXPECT_EQ(temporarySources(), 1);
}

TEST_F(MusicFixture, LevelReloadStopsTheTrackAndStartsAfresh) {
  music().PlayMainMusic();
  music().PlayStarMusic();
  // The id is copied before the reload, because source() goes through the hub and afterwards
  // returns the new manager's source.
  const int oldSource = source().id();
  music().MuteMusic(true);
  loadLevel(1);
  EXPECT_EQ(rec->currentClip(oldSource), "");
  EXPECT_TRUE(music().savedClip.empty());
  EXPECT_FLOAT_EQ(source().volume(), 1);
  // Runs past the moment when the old star's hand-back would have come, 3 s after its start.
  runFor(kStar + 0.1);
  EXPECT_TRUE(tracks().empty()) << "the old scene's star hand-back died with it";
}

}  // namespace
