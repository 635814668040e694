/*
 * Keeps one music source on the current track and plays each effect on a short-lived entity of its
 * own. Place and boss tracks are stored in savedClip before they reach switchTo, so when the star
 * track ends, the timed PlaySavedClip starts whichever was asked for last. The clips must be
 * assigned before Awake runs, because Awake copies one of them into mainClip. Awake also registers
 * this object with the GameManager, which in turn supplies the player for the checks at the star's
 * end.
 */
#include "game/audio/GameMusicManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipTable.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerStatus.h"

namespace game {

// Makes the name from the field itself, so the key looked up in the clip table cannot drift from
// the member it fills.
#define HOPLANDS_CLIP(f) \
  { #f, &GameMusicManager::f }

const std::vector<GameMusicManager::ClipField>& GameMusicManager::clipFields() {
  static const std::vector<ClipField> fields = {
      HOPLANDS_CLIP(MainMusic),        HOPLANDS_CLIP(CloudsMusic),
      HOPLANDS_CLIP(UndergroundMusic), HOPLANDS_CLIP(WaterMusic),
      HOPLANDS_CLIP(CastleMusic),      HOPLANDS_CLIP(BossMusic),
      HOPLANDS_CLIP(StarMusic),        HOPLANDS_CLIP(coinClip),
      HOPLANDS_CLIP(enemyStompClip),   HOPLANDS_CLIP(jumpNormalClip),
      HOPLANDS_CLIP(jumpWaterClip),    HOPLANDS_CLIP(hitBlockClip),
      HOPLANDS_CLIP(destroyBlockClip), HOPLANDS_CLIP(mushroomAppearClip),
      HOPLANDS_CLIP(playerGrowupClip), HOPLANDS_CLIP(shotClip),
      HOPLANDS_CLIP(enemyDeadClip),    HOPLANDS_CLIP(playerDecreaseLifeClip),
      HOPLANDS_CLIP(enterPipeClip),    HOPLANDS_CLIP(iceBlockClip),
      HOPLANDS_CLIP(runningTimeClip),  HOPLANDS_CLIP(trampoline1Clip),
      HOPLANDS_CLIP(trampoline2Clip),  HOPLANDS_CLIP(slidingEnemyBounceClip),
      HOPLANDS_CLIP(baloonClip),       HOPLANDS_CLIP(enemyStoneClip),
      HOPLANDS_CLIP(explosionClip),    HOPLANDS_CLIP(fallingBlockClip),
      HOPLANDS_CLIP(flyingFishClip),   HOPLANDS_CLIP(ghostClip),
      HOPLANDS_CLIP(gameOverClip),     HOPLANDS_CLIP(flagDownClip),
      HOPLANDS_CLIP(levelClearClip),   HOPLANDS_CLIP(highscoreClip),
  };
  return fields;
}

#undef HOPLANDS_CLIP

void GameMusicManager::assignClips(const eng::ClipTable& table) {
  auto& device = eng::AudioDevice::instance();
  for (auto& f : clipFields())
    this->*f.field = device.loadClip(table.clipFor(std::string("GameMusicManager.") + f.name, f.name));
}

void GameMusicManager::Awake() {
  audioSource = entity().getComponent<eng::MusicSource>();
  GameManager& hub = GameManager::Instance();
  hub.MusicManager = this;
  savedVolume = audioSource ? audioSource->volume() : 1.0f;
  // Every tenth level gets the castle track: 20 % 10 is 0, while 7 % 10 is 7 and gives the main
  // track. This is a copy, so a later change to either field does not reach mainClip.
  mainClip = hub.CurrentLevel % 10 == 0 ? CastleMusic : MainMusic;
}

// Looked up anew on each call; null when there is no player entity or it has no PlayerStatus, so
// callers must check.
PlayerStatus* GameMusicManager::player() {
  eng::Entity* p = GameManager::Instance().player.get();
  return p ? p->getComponent<PlayerStatus>() : nullptr;
}

// Leaves savedClip untouched, which lets the star track play without losing the track to return
// to.
void GameMusicManager::switchTo(const eng::AudioClip& track) {
  if (!audioSource) return;
  audioSource->setClip(track);
  audioSource->play();
}

void GameMusicManager::placeTrack(const eng::AudioClip& track) {
  // Stored before the star check, so a place entered during the star is still the one that
  // PlaySavedClip starts.
  savedClip = track;
  // While the star plays, a change of place only decides what comes after it.
  if (audioSource && audioSource->clip() == StarMusic) return;
  switchTo(track);
}

void GameMusicManager::PlayMainMusic() { placeTrack(MainMusic); }
void GameMusicManager::PlayCastleMusic() { placeTrack(CastleMusic); }
void GameMusicManager::PlayCloudsMusic() { placeTrack(CloudsMusic); }
void GameMusicManager::PlayUndergroundMusic() { placeTrack(UndergroundMusic); }
void GameMusicManager::PlayWaterMusic() { placeTrack(WaterMusic); }
void GameMusicManager::PlayMainClip() { placeTrack(mainClip); }

void GameMusicManager::PlayBossMusic() { PlayAudioClip(BossMusic); }

void GameMusicManager::PlayAudioClip(const eng::AudioClip& clip) {
  savedClip = clip;
  switchTo(clip);
}

void GameMusicManager::PlayAudioClip(const std::string& clipName) {
  PlayAudioClip(eng::AudioDevice::instance().loadClip(clipName));
}

void GameMusicManager::PlayStarMusic() {
  switchTo(StarMusic);
  // A second star schedules a second pair; the first pair still ends the star at its own time.
  invoke(&GameMusicManager::PlaySavedClip, StarMusic.length());
  invoke(&GameMusicManager::DisablePlayerProtected, StarMusic.length());
}

void GameMusicManager::PlaySavedClip() {
  // A dead player or a finished level keeps the music already playing. With no player at all, the
  // saved track still starts.
  if (PlayerStatus* p = player(); p && (p->GetDead() || p->isLevelFinished())) return;
  switchTo(savedClip);
}

void GameMusicManager::DisablePlayerProtected() {
  if (PlayerStatus* p = player()) p->DisableProtectedByStar();
}

// Muting at volume 0.8 saves 0.8 and sets 0; muting again sees 0 and keeps the 0.8, which unmuting
// then restores. Unmuting without an earlier mute sets the volume read in Awake.
void GameMusicManager::MuteMusic(bool mute) {
  if (!audioSource) return;
  if (mute) {
    // A second mute must not overwrite the volume to come back to with 0.
    if (audioSource->volume() > 0) savedVolume = audioSource->volume();
    audioSource->setVolume(0);
  } else {
    audioSource->setVolume(savedVolume);
  }
}

void GameMusicManager::PlayClip(const eng::AudioClip& clip) {
  if (clip.empty()) return;
  eng::Entity* e = scene().createEntity("Temporary AudioSource");
  auto* source = e->addComponent<eng::MusicSource>();
  source->setClip(clip);
  source->setLoop(false);
  scene().awaken(e);
  source->play();
  // The delay is the clip's own length, so the entity lasts as long as its sound and does not pile
  // up in the scene.
  scene().destroy(e, clip.length());
}

void GameMusicManager::PlayFlagDownSound() {
  PlayClip(flagDownClip);
  invoke(&GameMusicManager::PlayLevelClearSound, flagDownClip.length());
}

}  // namespace game
