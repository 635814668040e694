#include "game/entities/bosses/EnemyBoss2.h"

#include <stdexcept>

#include "engine/audio/MusicSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/EntityLayers.h"
#include "game/entities/bosses/EnemyBossBase.h"
#include "game/entities/bosses/EnemyBossTrigger.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"
#include "game/level/GameManager.h"

namespace game {

namespace {

void playClip(const eng::AudioClip& clip) {
  if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) m->PlayClip(clip);
}

}  // namespace

void EnemyBoss2::readFields(EnemyKindFields& f) {
  f.read("xVel", xVel);
  f.read("yVel", yVel);
  f.read("jumpSprites", jumpSprites);
  // It shows its crouch frame: a leaper without one would crouch looking as if it walked on.
  if (jumpSprites.empty())
    throw std::runtime_error(f.where() +
                             ": field \"behaviours.EnemyBoss2.jumpSprites\" needs the crouch frame");
}

void EnemyBoss2::buildParts(eng::Scene& scene) {
  jumpClip = EnemyBossBase::Clip("EnemyBoss2.jumpClip", "bossJumpClip");
  fightClip = EnemyBossBase::Clip("EnemyBoss2.fightClip", "bossFightClip");
  groundClip = EnemyBossBase::Clip("EnemyBoss2.groundClip", "bossGroundClip");
  // The crouch and the landing stop and restart the own sound: there must be one.
  if (!entity().getComponent<eng::MusicSource>()) entity().addComponent<eng::MusicSource>();
  const auto* body = entity().getComponent<eng::BoxCollider>();
  const eng::Vec2 size = body ? body->size() : eng::Vec2{1, 1};
  eng::Entity* feet = scene.createEntity("BossFeet", &entity());
  feet->layer = EntityLayers::Detector;
  auto* box = feet->addComponent<eng::BoxCollider>();
  box->setTrigger(true);
  box->setSize({size.x * kFeetWidthShare, kFeetHeight});
  box->setOffset({body ? body->offset().x : 0, 0});
  feet->addComponent<EnemyBossTrigger>()->mainEnemy = &entity();
}

void EnemyBoss2::Awake() {
  rigid = entity().getComponent<eng::Rigidbody>();
  render = entity().getComponent<eng::SpriteRenderer>();
  baseScript = entity().getComponent<EnemyControllerBase>();
  audioSource_ = entity().getComponent<eng::MusicSource>();
}

void EnemyBoss2::Update() {
  if (eng::Time::timeScale() == 0 || !baseScript || !baseScript->started) return;
  // A defeated boss never leaps again, whatever crouch or take-off was still due.
  if (baseScript->lifes <= 0) cancelInvoke();
  if (!started) {
    started = true;
    invokeRepeating(&EnemyBoss2::Jump, kFirstCrouch, kCrouchEvery);
  }
}

void EnemyBoss2::Jump() {
  if (audioSource_) audioSource_->stop();
  playClip(fightClip);
  baseScript->cancelInvoke();
  if (rigid) rigid->setVelocity({0, 0});
  baseScript->paused = true;
  if (render && !jumpSprites.empty()) render->setSprite(jumpSprites[0]);
  invoke(&EnemyBoss2::AddVelocity, kCrouchSeconds);
}

void EnemyBoss2::AddVelocity() {
  playClip(jumpClip);
  baseScript->paused = false;
  if (rigid) rigid->setVelocity({baseScript->isFlipped() ? xVel : -xVel, yVel});
  baseScript->movementVelocity = xVel;
  // The art's second jump frame is the boss in the air, until the landing restarts the walk.
  if (render && jumpSprites.size() > 1) render->setSprite(jumpSprites[1]);
}

void EnemyBoss2::TriggerEnter2D(eng::Collider& other) {
  if (other.entity().tag != "Physics" || !started) return;
  playClip(groundClip);
  // A boss that lands after its defeat keeps its death frames.
  if (baseScript->lifes <= 0) return;
  if (audioSource_) audioSource_->play();
  baseScript->cancelInvoke();
  baseScript->WalkAnimation();
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyBoss2)
