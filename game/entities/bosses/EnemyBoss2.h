#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
class MusicSource;
class Rigidbody;
class Scene;
class SpriteRenderer;
}  // namespace eng

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// The leaping boss: from the start of the fight it crouches every 4.5 s (the first time after
// 1.5 s) and 0.5 s later leaps the way it faces; it lands on the ground its foot sensor
// (EnemyBossTrigger) meets, and walks on at the leap's speed between leaps.
class EnemyBoss2 : public eng::Behaviour {
 public:
  // Horizontal speed of a leap; also the walking speed after the first one.
  float xVel = 10;
  // Vertical speed at take-off.
  float yVel = 10;
  // Entry 0 is shown while crouching.
  std::vector<std::string> jumpSprites;
  eng::Rigidbody* rigid = nullptr;
  eng::SpriteRenderer* render = nullptr;
  // The leap cycle has been started.
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  eng::AudioClip jumpClip, fightClip, groundClip;

  static constexpr double kFirstCrouch = 1.5;
  static constexpr double kCrouchEvery = 4.5;
  static constexpr double kCrouchSeconds = 0.5;

  // The foot sensor: a thin strip across the bottom of the body, a little below the feet, so it
  // leaves the ground at take-off and meets it again on landing; narrower than the body, so a wall
  // the boss runs into never counts as ground.
  static constexpr float kFeetWidthShare = 0.6f;
  static constexpr float kFeetHeight = 0.3f;

  void readFields(EnemyKindFields& f);
  // The three clips (clip table "EnemyBoss2.*") and the foot sensor (EnemyBossTrigger).
  void buildParts(eng::Scene& scene);
  void Awake() override;
  void Update() override;

  void Jump();
  void AddVelocity();
  void TriggerEnter2D(eng::Collider& other);

 private:
  eng::MusicSource* audioSource_ = nullptr;
};

}  // namespace game
