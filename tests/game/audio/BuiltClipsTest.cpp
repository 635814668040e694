#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipTable.h"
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

}  // namespace
