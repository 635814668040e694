#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class ClipTable;
}

namespace game {

class PlayerStatus;

// The level scene's music and effect player. One music source plays the track of the current
// place; `savedClip` remembers that track while the star track interrupts it, and gets it back when
// the star ends. Effects play on throw-away sources of their own, so they overlap and never cut
// the music.
class GameMusicManager : public eng::Behaviour {
 public:
  eng::AudioClip MainMusic;
  eng::AudioClip CloudsMusic;
  eng::AudioClip UndergroundMusic;
  eng::AudioClip WaterMusic;
  eng::AudioClip CastleMusic;
  eng::AudioClip BossMusic;
  eng::AudioClip StarMusic;  // its length is the star's duration

  eng::AudioClip coinClip;
  eng::AudioClip enemyStompClip;
  eng::AudioClip jumpNormalClip;
  eng::AudioClip jumpWaterClip;
  eng::AudioClip hitBlockClip;
  eng::AudioClip destroyBlockClip;
  eng::AudioClip mushroomAppearClip;
  eng::AudioClip playerGrowupClip;
  eng::AudioClip shotClip;
  eng::AudioClip enemyDeadClip;
  eng::AudioClip playerDecreaseLifeClip;
  eng::AudioClip enterPipeClip;
  eng::AudioClip iceBlockClip;
  eng::AudioClip runningTimeClip;
  eng::AudioClip trampoline1Clip;
  eng::AudioClip trampoline2Clip;
  eng::AudioClip slidingEnemyBounceClip;
  eng::AudioClip baloonClip;
  eng::AudioClip enemyStoneClip;
  eng::AudioClip explosionClip;
  eng::AudioClip fallingBlockClip;
  eng::AudioClip flyingFishClip;
  eng::AudioClip ghostClip;
  eng::AudioClip gameOverClip;
  eng::AudioClip flagDownClip;
  eng::AudioClip levelClearClip;
  eng::AudioClip highscoreClip;

  eng::Ref<eng::MusicSource> audioSource;
  eng::AudioClip savedClip;
  float savedVolume = 1;
  eng::AudioClip mainClip;

  // Every clip field by name, in declaration order, for templates and tests.
  struct ClipField {
    const char* name;
    eng::AudioClip GameMusicManager::*field;
  };
  static const std::vector<ClipField>& clipFields();
  // Loads every clip field through the table ("GameMusicManager.<field>"), by default the clip
  // named like the field.
  void assignClips(const eng::ClipTable& table);

  void Awake() override;

  // Place tracks: remember the track; switch to it unless the star track is playing.
  void PlayMainMusic();
  void PlayCastleMusic();
  void PlayCloudsMusic();
  void PlayUndergroundMusic();
  void PlayWaterMusic();
  void PlayMainClip();
  // Remember the track and switch to it even over the star track.
  void PlayBossMusic();
  void PlayAudioClip(const eng::AudioClip& clip);
  void PlayAudioClip(const std::string& clipName);  // a checkpoint keeps its track by name
  void PlayStarMusic();
  void PlaySavedClip();
  void DisablePlayerProtected();
  eng::AudioClip GetAudioClip() const { return savedClip; }
  void MuteMusic(bool mute);
  void PlayClip(const eng::AudioClip& clip);

  void PlayCoinSound() { PlayClip(coinClip); }
  void PlayEnemyStompSound() { PlayClip(enemyStompClip); }
  void PlayJumpNormalSound() { PlayClip(jumpNormalClip); }
  void PlayJumpWaterSound() { PlayClip(jumpWaterClip); }
  void PlayHitBlockSound() { PlayClip(hitBlockClip); }
  void PlayBlockDestroySound() { PlayClip(destroyBlockClip); }
  void PlayMushroomAppearSound() { PlayClip(mushroomAppearClip); }
  void PlayPlayerGrowupSound() { PlayClip(playerGrowupClip); }
  void PlayShotSound() { PlayClip(shotClip); }
  void PlayEnemyDeadSound() { PlayClip(enemyDeadClip); }
  void PlayPlayerDecreaseSound() { PlayClip(playerDecreaseLifeClip); }
  void PlayEnterPipeSound() { PlayClip(enterPipeClip); }
  void PlayIceBlockSound() { PlayClip(iceBlockClip); }
  void PlayRunningTimeSound() { PlayClip(runningTimeClip); }
  void PlayTrampoline1Sound() { PlayClip(trampoline1Clip); }
  void PlayTrampoline2Sound() { PlayClip(trampoline2Clip); }
  void PlaySlidingEnemyBounceSound() { PlayClip(slidingEnemyBounceClip); }
  void PlayBaloonSound() { PlayClip(baloonClip); }
  void PlayEnemyStoneSound() { PlayClip(enemyStoneClip); }
  void PlayExplosionSound() { PlayClip(explosionClip); }
  void PlayFallingBlockSound() { PlayClip(fallingBlockClip); }
  void PlayFlyingFishSound() { PlayClip(flyingFishClip); }
  void PlayGhostSound() { PlayClip(ghostClip); }
  void PlayGameOverSound() { PlayClip(gameOverClip); }
  // The level-clear jingle follows once the flag sound is over.
  void PlayFlagDownSound();
  void PlayLevelClearSound() { PlayClip(levelClearClip); }
  void PlayHighscoreSound() { PlayClip(highscoreClip); }

 private:
  void placeTrack(const eng::AudioClip& track);
  void switchTo(const eng::AudioClip& track);
  static PlayerStatus* player();
};

}  // namespace game
