/*
 * Exercises the shared audio device: finding clips in its folder, remembering them, and passing
 * sounds and volumes on to the backend in use. Each test writes small WAV files into a temporary
 * folder and installs a recording backend, so that what would have been heard can be read back as
 * a list of events. The device is one instance for the whole process, so teardown puts back a
 * silent backend, full volume and an empty folder name before the next test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/RecordingAudio.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/engine/audio/WavWriter.h"

namespace {

using eng::AudioDevice;
using eng::AudioEvent;
using wavtest::TempFolder;

class AudioDeviceTest : public ::testing::Test {
 protected:
  TempFolder dir{"audiodevice"};
  AudioDevice& device = AudioDevice::instance();
  eng::RecordingAudio* rec = nullptr;
  void SetUp() override {
    device.setListenerVolume(1);
    device.setClipFolder((dir.path() / "audio").string());
    // The recorder goes in after the volume is set, so its list starts without that change and a
    // test can count exactly one ListenerVolume event.
    rec = &device.useRecording();
  }
  void TearDown() override {
    device.useSilent();
    device.setListenerVolume(1);
    device.setClipFolder("");
  }
};

TEST_F(AudioDeviceTest, LoadsClipsFromTheFolderWithTheirLength) {
  wavtest::writeWav(dir.path() / "audio" / "Coin.wav", 0.75);
  eng::AudioClip coin = device.loadClip("Coin");
  EXPECT_TRUE(coin.loaded());
  EXPECT_EQ(coin.name(), "Coin");
  EXPECT_NEAR(coin.length(), 0.75, 1e-3);
  EXPECT_TRUE(coin == device.loadClip("Coin"));
  EXPECT_EQ(coin.data(), device.loadClip("Coin").data()) << "a clip is read once and shared";
}

TEST_F(AudioDeviceTest, MissingClipIsSilentWithOneLogLinePerName) {
  LogCapture log;
  eng::AudioClip a = device.loadClip("NoSuchClip");
  device.loadClip("NoSuchClip");
  // Playing the unread clip still reaches the backend, which lists it as missing; the log count
  // stays at one through two loads and this call.
  device.playOneShot(a);
  EXPECT_FALSE(a.loaded());
  EXPECT_EQ(a.length(), 0);
  EXPECT_EQ(log.count("NoSuchClip"), 1);
  ASSERT_EQ(rec->oneShots().size(), 1u);
  EXPECT_TRUE(rec->events()[0].missing);
}

TEST_F(AudioDeviceTest, NamesThatLeaveTheClipFolderAreNeverRead) {
  // A real WAV sits just outside the clip folder; no spelling of a name may reach it.
  wavtest::writeWav(dir.path() / "Outside.wav", 0.5);
  // This file does exist below the clip folder, so refusing sub/Inner shows that the separator
  // alone rules the name out.
  wavtest::writeWav(dir.path() / "audio" / "sub" / "Inner.wav", 0.5);
  for (const char* name : {"../Outside", "sub/Inner", "..\\Outside", ".hidden", "/tmp/Outside"}) {
    eng::AudioClip c = device.loadClip(name);
    EXPECT_FALSE(c.loaded()) << name;
  }
}

TEST_F(AudioDeviceTest, ChangingTheFolderForgetsLoadedClips) {
  wavtest::writeWav(dir.path() / "other" / "Coin.wav", 1.25);
  // The first folder has no Coin.wav, so this load fails; the 1.25 s found after the switch shows
  // that the failure was not kept.
  device.loadClip("Coin");
  device.setClipFolder((dir.path() / "other").string());
  EXPECT_NEAR(device.loadClip("Coin").length(), 1.25, 1e-3);
}

TEST_F(AudioDeviceTest, OneShotsAreListedWithClipVolumeAndPoint) {
  wavtest::writeWav(dir.path() / "audio" / "Jump.wav", 0.2);
  eng::AudioClip jump = device.loadClip("Jump");
  device.playOneShot(jump, 0.5f);
  device.playClipAtPoint(jump, {3, 4}, 2.0f);
  device.playOneShot(eng::AudioClip());  // no clip: nothing at all
  auto shots = rec->eventsOf(AudioEvent::Kind::OneShot);
  ASSERT_EQ(shots.size(), 2u) << rec->describe();
  EXPECT_EQ(shots[0].clip, "Jump");
  EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
  EXPECT_FALSE(shots[0].atPoint);
  EXPECT_TRUE(shots[1].atPoint);
  EXPECT_EQ(shots[1].point, eng::Vec2(3, 4));
  EXPECT_FLOAT_EQ(shots[1].volume, 1.0f) << "volumes are clamped to 0..1";
}

TEST_F(AudioDeviceTest, ListenerVolumeIsGlobalAndSurvivesABackendSwitch) {
  eng::AudioListener::setVolume(0);
  EXPECT_EQ(eng::AudioListener::volume(), 0);
  ASSERT_EQ(rec->eventsOf(AudioEvent::Kind::ListenerVolume).size(), 1u);
  eng::RecordingAudio& next = device.useRecording();
  EXPECT_EQ(next.listenerVolume(), 0) << "a new backend starts at the listener volume in force";
  // Out-of-range values land on the nearer end: -3 gives 0 and 7 gives 1.
  eng::AudioListener::setVolume(-3);
  EXPECT_EQ(eng::AudioListener::volume(), 0);
  eng::AudioListener::setVolume(7);
  EXPECT_EQ(eng::AudioListener::volume(), 1);
}

}  // namespace
