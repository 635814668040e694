#pragma once
#include <algorithm>
#include <string>

#include "EntityFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudio.h"
#include "game/audio/GameMusicManager.h"
#include "game/templates/AudioTemplates.h"

// EntityFixture with what the enemy kinds listen to: the music manager on the recording device
// (effects are counted by clip), and a few readings of an enemy's look and place.
class KindFixture : public EntityFixture {
 protected:
  eng::RecordingAudio* rec = nullptr;

  void SetUp() override {
    EntityFixture::SetUp();
    rec = &eng::AudioDevice::instance().useRecording();
    game::registerAudioTemplates(engine.templates());
  }
  void TearDown() override {
    eng::AudioDevice::instance().useSilent();
    hub.bonusMapPosition = 0;
    EntityFixture::TearDown();
  }

  // Call from `content`: the level's music manager, registered in the hub as the game does.
  static void addMusic(eng::Scene& s) { s.instantiate("GameMusicManager", {0, 0, 0}); }
  int effectsPlayed(eng::AudioClip game::GameMusicManager::*clip) const {
    const game::GameMusicManager* m = hub.MusicManager.get();
    if (!m) return 0;
    const std::string name = (m->*clip).name();
    const auto started = rec->clipsStarted();
    return static_cast<int>(std::count(started.begin(), started.end(), name));
  }

  static float x(const game::EnemyControllerBase& e) { return e.entity().position().x; }
  static float y(const game::EnemyControllerBase& e) { return e.entity().position().y; }
  static std::string spriteOf(const game::EnemyControllerBase& e) {
    const auto* r = e.entity().getComponent<eng::SpriteRenderer>();
    return r && r->sprite() ? r->sprite()->name : std::string();
  }
  static bool flippedY(const game::EnemyControllerBase& e) {
    return e.entity().getComponent<eng::SpriteRenderer>()->flipY;
  }
  void putPlayer(eng::Vec2 at, eng::Vec2 velocity = {0, 0}) {
    player().rigid->setPosition(at);
    player().rigid->setVelocity(velocity);
  }
};
