/*
 * Checks the playing state and position that a music source reports, with a recording backend in
 * place of sound. Nothing is really heard, so the position moves with the frames the fixture runs,
 * and tests compare the source's own answers with the events it sent to the backend. Events carry
 * the source's id, which lets a test follow one source even after its entity is gone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/RecordingAudio.h"
#include "tests/engine/audio/WavWriter.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;

class MusicSourceTest : public EngineFixture {
 protected:
  wavtest::TempFolder dir{"musicsource"};
  eng::AudioDevice& device = eng::AudioDevice::instance();
  eng::RecordingAudio* rec = nullptr;
  eng::MusicSource* music = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    wavtest::writeWav(dir.path() / "Theme.wav", 2.0);
    wavtest::writeWav(dir.path() / "Other.wav", 1.0);
    device.setClipFolder(dir.path().string());
    // The recorder is chosen before the source exists, so nothing the source sends can be missed.
    rec = &device.useRecording();
    eng::Entity* e = scene().createEntity("music");
    music = e->addComponent<eng::MusicSource>();
    scene().awaken(e);
  }
  void TearDown() override {
    device.useSilent();
    device.setClipFolder("");
  }
};

TEST_F(MusicSourceTest, PlaysOnceFromTheStartAndEndsAfterItsLength) {
  music->setClip(device.loadClip("Theme"));
  music->play();
  EXPECT_TRUE(music->isPlaying());
  runFor(1.0);
  EXPECT_NEAR(music->time(), 1.0, 0.02);
  music->play();  // from the beginning again
  EXPECT_NEAR(music->time(), 0.0, 1e-9);
  // The restart moved the end: 2.9 s after the first play the 2 s clip is still going, and another
  // 0.2 s takes it past its length.
  runFor(1.9);
  EXPECT_TRUE(music->isPlaying());
  runFor(0.2);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->time(), 0);
  EXPECT_EQ(rec->sourceStarts(music->id()), (std::vector<std::string>{"Theme", "Theme"}));
}

TEST_F(MusicSourceTest, LoopedClipKeepsPlayingAndItsTimeWraps) {
  music->setClip(device.loadClip("Theme"));
  music->setLoop(true);
  music->play();
  runFor(5.0);
  EXPECT_TRUE(music->isPlaying());
  // Five seconds of a 2 s clip are two full rounds and 1 s of the third. Wrapping sends no second
  // start to the backend.
  EXPECT_NEAR(music->time(), 1.0, 0.02);
  ASSERT_EQ(rec->eventsOf(Kind::SourceStart).size(), 1u);
  EXPECT_TRUE(rec->eventsOf(Kind::SourceStart)[0].loop);
}

TEST_F(MusicSourceTest, MusicTimeRunsOnThroughAPause) {
  music->setClip(device.loadClip("Theme"));
  music->play();
  eng::Time::setTimeScale(0);
  // Sixty frames make one second here, and they count for music although the time scale is zero.
  frames(60);
  eng::Time::setTimeScale(1);
  EXPECT_NEAR(music->time(), 1.0, 0.02);
}

TEST_F(MusicSourceTest, VolumeAndMuteAreSeparateAndEachIsListed) {
  music->setClip(device.loadClip("Theme"));
  music->setVolume(0.6f);
  music->play();
  music->setMute(true);
  music->setMute(false);
  music->setVolume(0);
  auto vols = rec->eventsOf(Kind::SourceVolume);
  // The four are the volume set before play, the mute, the unmute and the final zero; play reports
  // its volume in the start event instead.
  ASSERT_EQ(vols.size(), 4u) << rec->describe();
  EXPECT_FLOAT_EQ(rec->eventsOf(Kind::SourceStart)[0].volume, 0.6f);
  EXPECT_TRUE(vols[1].mute);
  EXPECT_FLOAT_EQ(vols[1].volume, 0.6f) << "muting keeps the volume";
  EXPECT_FALSE(vols[2].mute);
  EXPECT_FLOAT_EQ(vols[3].volume, 0);
  EXPECT_TRUE(music->isPlaying()) << "a silent source is still playing";
}

TEST_F(MusicSourceTest, ANewClipStopsTheOldOneAndTheSameClipDoesNot) {
  music->setClip(device.loadClip("Theme"));
  music->play();
  // Loading again gives an equal clip, and setting an equal clip must not break off music that is
  // already playing.
  music->setClip(device.loadClip("Theme"));
  EXPECT_TRUE(music->isPlaying());
  // A different clip stops the source without starting the new one: nothing is current until play
  // is called.
  music->setClip(device.loadClip("Other"));
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(rec->currentClip(music->id()), "");
  music->play();
  EXPECT_EQ(rec->currentClip(music->id()), "Other");
}

TEST_F(MusicSourceTest, StopsWhenItsEntityIsDisabledOrDestroyed) {
  music->setClip(device.loadClip("Theme"));
  music->setLoop(true);
  music->play();
  music->entity().setActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(rec->currentClip(music->id()), "");

  eng::Entity* e = scene().createEntity("second");
  auto* second = e->addComponent<eng::MusicSource>();
  scene().awaken(e);
  second->setClip(device.loadClip("Other"));
  second->setLoop(true);
  second->play();
  // Kept in a local because the component must not be read once its entity has been destroyed.
  const int id = second->id();
  scene().destroy(e);
  frames(1);
  EXPECT_EQ(rec->currentClip(id), "");
  EXPECT_EQ(rec->eventsOf(Kind::SourceStop).back().source, id);
}

TEST_F(MusicSourceTest, SceneChangeSilencesItsSources) {
  music->setClip(device.loadClip("Theme"));
  music->setLoop(true);
  music->play();
  const int id = music->id();
  // No stop is called here: replacing the scene is what must silence the source.
  engine.loadSceneNow("empty");
  EXPECT_EQ(rec->currentClip(id), "");
}

TEST_F(MusicSourceTest, MissingOrEmptyClipNeverPlays) {
  music->play();  // no clip at all: not even listed
  EXPECT_TRUE(rec->events().empty());
  music->setClip(device.loadClip("Absent"));
  music->setLoop(true);
  // An unreadable clip is still listed, marked missing, but the source does not count as playing,
  // even with loop on.
  music->play();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->time(), 0);
  ASSERT_EQ(rec->events().size(), 1u);
  EXPECT_TRUE(rec->events()[0].missing);
}

}  // namespace
