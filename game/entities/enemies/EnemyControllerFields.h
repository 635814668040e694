#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// The tunable values of an enemy, set by its template file (game/templates/enemies/<kind>.json). The in-code
// defaults are those of a newly made enemy behaviour.
struct EnemyControllerFields {
  float movementVelocity = 3.5f;
  // Seconds per frame of the walk, shot and long death animations; 0 or less stops the walk frames.
  float animationSpeed = 0.05f;
  float waitSecondsToAnimateDie = 1.0f;
  float dieFadeOutDuration = 1.0f;
  float adjustYPos = 0;
  float movemeneDelay = 0;
  int lifes = 1;
  bool collidesWithOtherEnemies = true;
  bool animateWhenDecreaseLife = false;
  bool decreaseLifeWhenCollidedWithPlayer = false;
  bool dontDestroyWhenDie = false;
  bool isKillable = true;
  bool isKillableByStomp = true;
  bool isKillableByBullet = true;
  bool isKillableWhenPlayerProtectedByStar = true;
  bool startWalkAfterCreate = true;
  bool isBoss = false;
  bool firstBulletKill = true;
  bool flipAfterDieByBullet = true;
  bool DestroyImmediatelyAfterDie = false;
  bool canSlide = false;
  int pauseEnemyWhenLifesCount = 0;
  bool isKinematic = false;
  bool canShot = false;
  int shotCount = 1;
  int shotOnFrame = -1;
  bool fallDownAfterDie = false;
  int shotEveryLoopCount = -1;
  eng::Vec2 spawnBulletAtPosition;
  // Sprite names from the art atlas.
  std::vector<std::string> walkSprites;
  std::vector<std::string> dieSprites;
  std::vector<std::string> ShotSprites;
  // Template name of the enemy's bullet.
  std::string BulletPrefab;
  float slideVelocity = 19;
  float increaseLifeTime = 5;
};

}  // namespace game
