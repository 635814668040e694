#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "game/audio/GameMusicManager.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerStatus.h"
#include "game/templates/AudioTemplates.h"
#include "tests/engine/audio/WavWriter.h"

// Stands in for the player character: the music manager only asks these three things.
class FakePlayer : public eng::Behaviour, public game::PlayerStatus {
 public:
  bool dead = false;
  bool finished = false;
  int starEnds = 0;
  bool GetDead() override { return dead; }
  bool isLevelFinished() override { return finished; }
  void DisableProtectedByStar() override { ++starEnds; }
};

// A level scene with the music manager from its template and a player, on the recording device.
// Clips are short WAVs written for the test: tracks of 1 s, the star track of 3 s, effects of 0.2 s
// and a flag sound of 0.5 s.
class MusicFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kStar = 3.0;
  static constexpr double kEffect = 0.2;
  static constexpr double kFlag = 0.5;

  eng::Engine engine;
  wavtest::TempFolder dir{"music"};
  eng::AudioDevice& device = eng::AudioDevice::instance();
  eng::RecordingAudio* rec = nullptr;
  game::GameManager& hub = game::GameManager::Instance();
  FakePlayer* player = nullptr;
  int savedLevel = hub.CurrentLevel;

  void SetUp() override {
    for (auto& f : game::GameMusicManager::clipFields()) {
      const std::string name = f.name;
      double len = name.find("Music") != std::string::npos ? 1.0 : kEffect;
      if (name == "StarMusic") len = kStar;
      if (name == "flagDownClip") len = kFlag;
      wavtest::writeWav(dir.path() / (name + ".wav"), len, 8000);
    }
    wavtest::writeWav(dir.path() / "ButtonClick.wav", 0.1, 8000);
    device.setClipFolder(dir.path().string());
    device.setListenerVolume(1);
    rec = &device.useRecording();
    game::registerAudioTemplates(engine.templates());
    engine.registerScene("GameScene", [this](eng::Scene& s) {
      s.instantiate("GameMusicManager", {0, 0});
      eng::Entity* p = s.createEntity("Player");
      player = p->addComponent<FakePlayer>();
      s.awaken(p);
      hub.player = p;
    });
    loadLevel(1);
  }
  void TearDown() override {
    eng::Time::setTimeScale(1);
    hub.CurrentLevel = savedLevel;
    hub.player.reset();
    device.useSilent();
    device.setListenerVolume(1);
    device.setClipFolder("");
  }

  void loadLevel(int level) {
    hub.CurrentLevel = level;
    engine.loadSceneNow("GameScene");
    rec->clear();
  }
  game::GameMusicManager& music() { return *hub.MusicManager; }
  eng::MusicSource& source() { return *music().audioSource; }
  // Tracks started on the music source, in order.
  std::vector<std::string> tracks() const { return rec->sourceStarts(hub.MusicManager->audioSource->id()); }
  void runFor(double seconds) {
    const double end = eng::Time::time() + seconds - 1e-9;
    while (eng::Time::time() < end) engine.frame(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  int temporarySources() { return countNamed("Temporary AudioSource"); }
  int countNamed(const std::string& name) {
    int n = 0;
    engine.scene()->forEachEntity([&](eng::Entity& e) { n += e.name == name && !e.destroyRequested(); });
    return n;
  }
};

using Tracks = std::vector<std::string>;
