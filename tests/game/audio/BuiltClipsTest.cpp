/*
 * Checks the clips rendered by the build through the managers that the audio templates fill. One
 * test looks at the loaded clips on the recording backend, the other plays tracks and effects on
 * the mixer backend. Both work on the one shared AudioDevice, so the clip folder and backend are
 * set before the templates are registered and the scene loads, and at the end the device goes back
 * to silent for whatever test runs next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipTable.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "game/audio/GameMusicManager.h"
#include "game/audio/SoundsManager.h"
#include "game/templates/AudioTemplates.h"

namespace {

// The clips rendered at build time must be the ones the game's templates ask for.
TEST(BuiltClips, EveryClipOfTheAudioTemplatesIsRendered) {
  const std::string folder = std::string(HOPLANDS_BUILT_ASSETS) + "/audio";
  ASSERT_TRUE(std::filesystem::exists(folder + "/clips.txt")) << "build the audio first";
  auto& device = eng::AudioDevice::instance();
  device.setClipFolder(folder);
  device.useRecording();
  {
    // The engine lives in an inner block so that its scene and sources are gone before the device
    // changes backend.
    eng::Engine engine;
    game::registerAudioTemplates(engine.templates());
    engine.registerScene("GameScene", [](eng::Scene&) {});
    engine.loadSceneNow("GameScene");
    auto* m = engine.scene()->instantiate("GameMusicManager", {0, 0})->getComponent<game::GameMusicManager>();
    for (auto& f : game::GameMusicManager::clipFields()) {
      EXPECT_TRUE((m->*f.field).loaded()) << f.name;
      EXPECT_GT((m->*f.field).length(), 0) << f.name;
    }
    EXPECT_GT(m->StarMusic.length(), 3) << "the star track is the star's duration";
    auto* s = engine.scene()->instantiate("SoundsManager", {0, 0})->getComponent<game::SoundsManager>();
    EXPECT_TRUE(s->ButtonClick->clip().loaded());
  }
  device.useSilent();
  device.setClipFolder("");
}

// On the sound card (SDL's dummy driver): the place tracks and the star track play from their
// files, the effects from memory, so a level holds no track decoded whole.
TEST(BuiltClips, LevelMusicStreamsAndEffectsPlayBesideIt) {
  auto& device = eng::AudioDevice::instance();
  device.setClipFolder(std::string(HOPLANDS_BUILT_ASSETS) + "/audio");
  ASSERT_TRUE(device.useMixer());
  auto* mixer = dynamic_cast<eng::MixerAudio*>(&device.backend());
  ASSERT_NE(mixer, nullptr);
  {
    eng::Engine engine;
    game::registerAudioTemplates(engine.templates());
    engine.registerScene("GameScene", [](eng::Scene&) {});
    engine.loadSceneNow("GameScene");
    auto* m = engine.scene()->instantiate("GameMusicManager", {0, 0})->getComponent<game::GameMusicManager>();
    // The four tracks take turns on this one source, so its id is enough to follow them all.
    const int music = m->audioSource->id();
    for (auto play :
         {&game::GameMusicManager::PlayMainMusic, &game::GameMusicManager::PlayStarMusic,
          &game::GameMusicManager::PlayUndergroundMusic, &game::GameMusicManager::PlayBossMusic}) {
      (m->*play)();
      EXPECT_TRUE(mixer->streams(music));
      // The music source holds no mixer channel, which is why the count of playing channels
      // further down is exactly the two effects.
      EXPECT_EQ(mixer->channelOf(music), -1);
    }
    m->PlayCoinSound();
    m->PlayJumpNormalSound();
    engine.frame(1.0 / 60);
    EXPECT_EQ(mixer->playingChannels(), 2);
    EXPECT_TRUE(mixer->streams(music));
    // The limit is 1 << 20 = 1048576 bytes, counted while the boss track is still streaming.
    EXPECT_LT(mixer->cachedBytes(), 1u << 20) << "only the two effects are held decoded";
  }
  device.useSilent();
  device.setClipFolder("");
}

}  // namespace
