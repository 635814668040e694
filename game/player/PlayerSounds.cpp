/*
 * Turns the player's sound events into calls on the level's music manager. The manager is fetched
 * anew for each call and no pointer is kept, so a change of manager between calls is picked up.
 * PlayClipAtCamera is the exception: it goes straight to the audio device and so works without a
 * manager. The class holds no state, so its calls need no set-up.
 */
#include "game/player/PlayerSounds.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera2D.h"
#include "game/audio/GameMusicManager.h"
#include "game/level/GameManager.h"

namespace game {

namespace {
// May be null, so each caller tests the result before using it.
GameMusicManager* music() { return GameManager::Instance().MusicManager.get(); }
}  // namespace

void PlayerSounds::JumpNormal() {
  if (GameMusicManager* m = music()) m->PlayJumpNormalSound();
}
void PlayerSounds::JumpWater() {
  if (GameMusicManager* m = music()) m->PlayJumpWaterSound();
}
void PlayerSounds::EnemyStomp() {
  if (GameMusicManager* m = music()) m->PlayEnemyStompSound();
}
void PlayerSounds::Growup() {
  if (GameMusicManager* m = music()) m->PlayPlayerGrowupSound();
}
void PlayerSounds::Decrease() {
  if (GameMusicManager* m = music()) m->PlayPlayerDecreaseSound();
}
void PlayerSounds::Shot() {
  if (GameMusicManager* m = music()) m->PlayShotSound();
}
void PlayerSounds::GameOver() {
  if (GameMusicManager* m = music()) m->PlayGameOverSound();
}
void PlayerSounds::RunningTime() {
  if (GameMusicManager* m = music()) m->PlayRunningTimeSound();
}
void PlayerSounds::Coin() {
  if (GameMusicManager* m = music()) m->PlayCoinSound();
}
void PlayerSounds::FlagDown() {
  if (GameMusicManager* m = music()) m->PlayFlagDownSound();
}
void PlayerSounds::StarMusic() {
  if (GameMusicManager* m = music()) m->PlayStarMusic();
}
void PlayerSounds::EnterPipe() {
  if (GameMusicManager* m = music()) m->PlayEnterPipeSound();
}
void PlayerSounds::Baloon() {
  if (GameMusicManager* m = music()) m->PlayBaloonSound();
}
// A kind without a case asks for no track, so the current music is left alone.
void PlayerSounds::BonusAreaMusic(BonusLevelType kind) {
  GameMusicManager* m = music();
  if (!m) return;
  switch (kind) {
    case BonusLevelType::Clouds:
      m->PlayCloudsMusic();
      break;
    case BonusLevelType::Underground:
      m->PlayUndergroundMusic();
      break;
    case BonusLevelType::Water:
      m->PlayWaterMusic();
      break;
  }
}
void PlayerSounds::MainClip() {
  if (GameMusicManager* m = music()) m->PlayMainClip();
}
void PlayerSounds::MuteMusic(bool mute) {
  if (GameMusicManager* m = music()) m->MuteMusic(mute);
}

void PlayerSounds::PlayAudioClip(const std::string& clip) {
  // An empty name means no clip is set, and it never reaches the manager.
  if (clip.empty()) return;
  if (GameMusicManager* m = music()) m->PlayAudioClip(clip);
}

void PlayerSounds::PlayClipAtCamera(const std::string& clip) {
  if (clip.empty()) return;
  eng::AudioDevice& audio = eng::AudioDevice::instance();
  const eng::Camera2D* cam = eng::Camera2D::main();
  // Without a main camera the clip plays at the default position instead of being dropped.
  audio.playClipAtPoint(audio.loadClip(clip), cam ? cam->entity().position().xy() : eng::Vec2{});
}

// An empty result can also mean that there is no manager.
std::string PlayerSounds::currentPlaceTrack() {
  if (GameMusicManager* m = music()) return m->GetAudioClip().name();
  return "";
}

}  // namespace game
