/*
 * Checks how the sound switch ties a saved integer to the listener volume, and that button clicks
 * reach their source. Toggle and ApplySaved both return true when sound is off, so a true result
 * goes with volume 0. The tests build on MusicFixture, whose SetUp and TearDown put the listener
 * volume back to 1, so a test that leaves sound off does not silence the next.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/SoundsManager.h"
#include "game/menu/StaticStrings.h"
#include "tests/game/audio/MusicFixture.h"

namespace {

using game::SoundSwitch;
using game::StaticStrings;

class SoundSwitchTest : public MusicFixture {
 protected:
  // The fixture is constructed anew for each test, so this opens the store again each time and no
  // saved switch carries over.
  eng::SettingsStore& store = eng::SettingsStore::open("");  // a fresh store in memory
};

TEST_F(SoundSwitchTest, NoEntryMeansSoundOnAndTogglingFlipsTheSavedValue) {
  EXPECT_FALSE(SoundSwitch::ApplySaved());
  EXPECT_EQ(eng::AudioListener::volume(), 1);
  EXPECT_TRUE(SoundSwitch::Toggle());
  EXPECT_EQ(store.getInt(StaticStrings::PrefsPlayerSoundEnabled), 1) << "1 means sound off";
  EXPECT_EQ(eng::AudioListener::volume(), 0);
  EXPECT_FALSE(SoundSwitch::Toggle());
  EXPECT_EQ(store.getInt(StaticStrings::PrefsPlayerSoundEnabled), 0);
  EXPECT_EQ(eng::AudioListener::volume(), 1);
}

TEST_F(SoundSwitchTest, SavedOffSilencesTheNextRunAtMenuStart) {
  store.setInt(StaticStrings::PrefsPlayerSoundEnabled, 1);
  EXPECT_TRUE(SoundSwitch::ApplySaved());
  EXPECT_EQ(eng::AudioListener::volume(), 0);
  EXPECT_FALSE(SoundSwitch::Toggle()) << "one tap turns sound on";
  EXPECT_EQ(eng::AudioListener::volume(), 1);
}

TEST_F(SoundSwitchTest, OddSavedValuesFollowTheirRules) {
  // Menu start silences only above 0; the toggle treats any non-zero value as "off".
  store.setInt(StaticStrings::PrefsPlayerSoundEnabled, -2);
  // With -2 saved, the menu start leaves sound on since -2 is not above 0, while the toggle sees a
  // non-zero value, takes it as off, and so saves 0.
  EXPECT_FALSE(SoundSwitch::ApplySaved());
  EXPECT_EQ(eng::AudioListener::volume(), 1);
  EXPECT_FALSE(SoundSwitch::Toggle());
  EXPECT_EQ(store.getInt(StaticStrings::PrefsPlayerSoundEnabled), 0);
}

TEST_F(SoundSwitchTest, SwitchedOffHoldsInTheLevelSceneWhichNeverReadsTheKey) {
  SoundSwitch::Toggle();  // off
  loadLevel(3);
  EXPECT_EQ(eng::AudioListener::volume(), 0);
  // The recording backend must hold the same volume as the listener after the scene change.
  EXPECT_EQ(rec->listenerVolume(), 0);
  music().PlayMainMusic();
  music().PlayCoinSound();
  EXPECT_EQ(rec->clipsStarted().size(), 2u) << "everything plays, under a silent listener";

  // The level does not look at the saved switch: only the listener volume counts there.
  store.setInt(StaticStrings::PrefsPlayerSoundEnabled, 0);
  // The saved value now says sound on, yet the volume stays 0, which shows that loading a level
  // does not apply the key.
  loadLevel(4);
  EXPECT_EQ(eng::AudioListener::volume(), 0);
}

TEST_F(SoundSwitchTest, ButtonClickPlaysItsSourceEveryTime) {
  eng::Entity* e = engine.scene()->instantiate("SoundsManager", {0, 0});
  auto* sounds = e->getComponent<game::SoundsManager>();
  ASSERT_TRUE(sounds->ButtonClick);
  sounds->PlayButtonClick();
  sounds->PlayButtonClick();
  // The second click comes before any frame has run and must still start the clip again.
  EXPECT_EQ(rec->sourceStarts(sounds->ButtonClick->id()), (Tracks{"ButtonClick", "ButtonClick"}));
  game::SoundsManager bare;
  bare.PlayButtonClick();  // no source set: nothing happens
}

}  // namespace
