/*
 * Plays real WAV files through SDL_mixer, then asks both the backend and SDL_mixer itself what is
 * sounding, on which channel and how loud. Short clips are decoded into memory and take a mixer
 * channel, while a long one uses SDL_mixer's single music stream, which one source can hold at a
 * time. The backend knows a source by its id, and answers -1 when that source holds no channel.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/MusicSource.h"
#include "tests/engine/audio/WavWriter.h"
#include "tests/engine/core/EngineFixture.h"

// These run on SDL's dummy sound driver: the real mixer and its channels, with no speaker.
namespace {

class MixerAudioTest : public EngineFixture {
 protected:
  wavtest::TempFolder dir{"mixer"};
  eng::AudioDevice& device = eng::AudioDevice::instance();
  eng::MixerAudio* mixer = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    wavtest::writeWav(dir.path() / "Theme.wav", 3.0, 44100, 2);
    wavtest::writeWav(dir.path() / "Blip.wav", 2.0);
    // One second over the limit, so this clip streams, while Theme and Blip at 3 and 2 seconds
    // play from memory.
    wavtest::writeWav(dir.path() / "Long.wav", eng::MixerAudio::kStreamSeconds + 1.0);
    device.setClipFolder(dir.path().string());
    ASSERT_TRUE(device.useMixer()) << "the dummy sound driver should always open";
    // The tests ask about channels and streams through the concrete type, so a backend of another
    // kind must stop them here.
    mixer = dynamic_cast<eng::MixerAudio*>(&device.backend());
    ASSERT_NE(mixer, nullptr);
  }
  void TearDown() override {
    device.setListenerVolume(1);
    device.useSilent();
    device.setClipFolder("");
  }
  // Awakens the entity at once, so that a test can play the source without running a frame first.
  eng::MusicSource* newSource() {
    eng::Entity* e = scene().createEntity("music");
    auto* s = e->addComponent<eng::MusicSource>();
    scene().awaken(e);
    return s;
  }
};

TEST_F(MixerAudioTest, ManyOverlappingEffectsNeverCutTheMusic) {
  eng::MusicSource* music = newSource();
  music->setClip(device.loadClip("Theme"));
  music->setLoop(true);
  music->play();
  const int musicChannel = mixer->channelOf(music->id());
  ASSERT_GE(musicChannel, 0);
  const eng::AudioClip blip = device.loadClip("Blip");
  // Twenty more than the mixer starts with, so the set of channels has to grow while the music is
  // playing.
  const int effects = eng::MixerAudio::kInitialChannels + 20;
  for (int i = 0; i < effects; ++i) device.playOneShot(blip);
  EXPECT_EQ(mixer->channelOf(music->id()), musicChannel);
  EXPECT_EQ(Mix_GetChunk(musicChannel), Mix_GetChunk(mixer->channelOf(music->id())));
  EXPECT_EQ(mixer->playingChannels(), effects + 1) << "every effect got a channel of its own";
  EXPECT_GT(mixer->channelCount(), eng::MixerAudio::kInitialChannels);
}

TEST_F(MixerAudioTest, SourcesStopRestartAndTakeTheirVolume) {
  eng::MusicSource* music = newSource();
  music->setClip(device.loadClip("Theme"));
  music->setVolume(0.5f);
  music->play();
  int ch = mixer->channelOf(music->id());
  ASSERT_GE(ch, 0);
  // Passing -1 only asks SDL_mixer for the current volume. MIX_MAX_VOLUME is 128, so a source at
  // 0.5 should read 64.
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
  music->setMute(true);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  music->setMute(false);
  music->setVolume(1);
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
  music->play();
  EXPECT_EQ(mixer->playingChannels(), 1) << "restarting replaces, never doubles";
  music->stop();
  EXPECT_EQ(mixer->channelOf(music->id()), -1);
  EXPECT_EQ(mixer->playingChannels(), 0);
}

TEST_F(MixerAudioTest, StoppingASourceLeavesAnEffectOnItsOldChannelAlone) {
  eng::MusicSource* music = newSource();
  music->setClip(device.loadClip("Blip"));
  music->play();
  const int ch = mixer->channelOf(music->id());
  // Halting through SDL_mixer bypasses the source, which has had no stop call when the effect
  // takes over its channel.
  Mix_HaltChannel(ch);  // as if the clip had ended on the sound card
  device.playOneShot(device.loadClip("Blip"));
  ASSERT_TRUE(Mix_Playing(ch)) << "the freed channel is reused by the effect";
  music->stop();
  EXPECT_TRUE(Mix_Playing(ch)) << "the source no longer owns that channel";
}

TEST_F(MixerAudioTest, ListenerVolumeIsTheMasterVolume) {
  eng::AudioListener::setVolume(0);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  eng::AudioListener::setVolume(1);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(MixerAudioTest, LongClipsStreamFromTheirFileBesideTheEffects) {
  eng::MusicSource* music = newSource();
  music->setClip(device.loadClip("Long"));
  music->setLoop(true);
  music->play();
  EXPECT_TRUE(mixer->streams(music->id()));
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(mixer->channelOf(music->id()), -1) << "a streamed clip takes no channel";
  EXPECT_EQ(mixer->cachedBytes(), 0u) << "nothing of the long clip is decoded ahead";
  device.playOneShot(device.loadClip("Blip"));
  // The one channel is the effect's; the stream is not counted among the playing channels.
  EXPECT_EQ(mixer->playingChannels(), 1);
  EXPECT_GT(mixer->cachedBytes(), 0u) << "the effect is decoded once and kept";
  EXPECT_TRUE(mixer->streams(music->id())) << "an effect never cuts the music";
  music->stop();
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_FALSE(mixer->streams(music->id()));
}

TEST_F(MixerAudioTest, ASecondLongSourcePlaysFromMemoryWhileTheStreamIsTaken) {
  eng::MusicSource* first = newSource();
  eng::MusicSource* second = newSource();
  first->setClip(device.loadClip("Long"));
  first->play();
  second->setClip(device.loadClip("Long"));
  // Same clip and same length, but the first source holds the stream, so this one has to fall back
  // to a channel.
  second->play();
  EXPECT_TRUE(mixer->streams(first->id()));
  EXPECT_GE(mixer->channelOf(second->id()), 0) << "the second one still plays";
  first->stop();
  // Each play chooses the route afresh: the channel is given up for the stream, and the count of
  // playing channels drops from 1 to 0.
  second->play();  // the stream is free again
  EXPECT_TRUE(mixer->streams(second->id()));
  EXPECT_EQ(mixer->playingChannels(), 0) << "restarting moved it, never doubled it";
}

TEST_F(MixerAudioTest, AStreamTakesItsSourceAndListenerVolume) {
  eng::MusicSource* music = newSource();
  music->setClip(device.loadClip("Long"));
  music->setVolume(0.5f);
  music->play();
  ASSERT_TRUE(mixer->streams(music->id()));
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  eng::AudioListener::setVolume(0.5f);
  // The backend has to multiply the two volumes itself for a stream: 128 x 0.5 x 0.5 is 32, a
  // quarter of the maximum.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "the master volume does not reach the stream";
  music->setMute(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  // Unmuted first, so that the silence checked below can come from nothing but the listener
  // volume.
  music->setMute(false);
  eng::AudioListener::setVolume(0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "the sound switch silences the music too";
}

TEST_F(MixerAudioTest, MissingClipsAreANoOp) {
  eng::MusicSource* music = newSource();
  music->setClip(device.loadClip("Absent"));
  // Neither a source nor a one-shot may claim a channel for a clip that could not be read.
  music->play();
  device.playOneShot(device.loadClip("Absent"));
  EXPECT_EQ(mixer->playingChannels(), 0);
  EXPECT_EQ(mixer->channelOf(music->id()), -1);
}

}  // namespace
