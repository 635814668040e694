#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {
class MusicSource;
class Scene;
class SpriteRenderer;
}  // namespace eng

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// What makes an enemy a boss fight: its arrival stops the level timer and brings the boss music, its
// defeat mutes the music, plays the level-clear jingle and, 3 s later, ends the level with the
// level result (a non-final boss also opens the next world; the final one completes the game).
// Each step happens once. A hit that leaves it alive tints it red for the length of its blink.
class EnemyBossBase : public eng::Behaviour {
 public:
  // Seconds per frame of the death animation once the boss is down.
  float dieAnimationSpeed = 0.15f;
  // Seconds from the defeat to BossKilled(): the boss entity must still be there then.
  float showFinishSceneWithDelay = 3.0f;
  bool isFinalBoss = false;
  EnemyControllerBase* baseScript = nullptr;
  // The defeat has been handled.
  bool started = false;
  // The level result has been called.
  bool levelClearShowed = false;
  // The fight has begun (the level timer is stopped).
  bool TimerStop = false;
  // The boss's own sound, may be absent.
  eng::MusicSource* audioSource = nullptr;
  // Size of the whole boss (picture, body, sensors) against its art; set on the template.
  float scale = 1;

  void readFields(EnemyKindFields& f);
  // The own sound source (the clip table's "EnemyBossBase.audioSource") and the scale.
  void buildParts(eng::Scene& scene);
  void Awake() override;
  void Update() override;

  void BossKilled();
  void showLevelClear();

  // A boss sound by its clip-table slot ("EnemyBoss2.jumpClip"), else the clip named `fallback`.
  static eng::AudioClip Clip(const std::string& slot, const std::string& fallback);

  // The next world's first level that a non-final boss in `level` opens: 21, 41, 61 or 81.
  static int NextWorldFirstLevel(int level);

  // The hurt tint and how long it lasts (the base's blink: eight fades of 0.1 s).
  static constexpr float kHurtGreenBlue = 0.35f;
  static constexpr double kHurtSeconds = 0.8;

 private:
  eng::SpriteRenderer* render_ = nullptr;
  int lastLifes_ = 0;

  void defeat();
  void fightStart();
  void watchForHits();
  void EndHurtFlash();
  void tint(float greenBlue);
};

}  // namespace game
