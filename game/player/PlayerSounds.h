#pragma once
#include <string>

#include "game/level/BonusTypes.h"

namespace game {

// The player's way to the level's music and effect player (GameManager::MusicManager). Each call
// does nothing while the level scene has no music manager (tests of bare fixtures, early start-up).
class PlayerSounds {
 public:
  static void JumpNormal();
  static void JumpWater();
  static void EnemyStomp();
  static void Growup();
  static void Decrease();
  static void Shot();
  static void GameOver();
  static void RunningTime();
  static void Coin();
  // The flag coming down, then the level-clear tune.
  static void FlagDown();
  static void StarMusic();
  static void EnterPipe();
  static void Baloon();
  // The track of a bonus area by its kind, and the level's base track on the way back.
  static void BonusAreaMusic(BonusLevelType kind);
  static void MainClip();
  static void MuteMusic(bool mute);
  static void PlayAudioClip(const std::string& clip);
  // One clip at the camera's position (the diamond pickup).
  static void PlayClipAtCamera(const std::string& clip);
  // The place track the music manager would hand back to; empty when none.
  static std::string currentPlaceTrack();
};

}  // namespace game
