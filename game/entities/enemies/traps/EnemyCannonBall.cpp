/*
 * Sends the ball left when it starts, then turns it each unpaused frame and destroys it once it is
 * out of the main camera's view. The Rigidbody's velocity carries the flight; Update only spins
 * the ball and tests the view.
 */
#include "game/entities/enemies/traps/EnemyCannonBall.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"
#include "game/entities/enemies/EnemyKindFields.h"
#include "game/entities/enemies/EnemyKinds.h"

namespace game {

namespace {

// Whether the ball's sprite shows in the main camera's view (everything shows without a camera).
bool seen(const eng::Entity& e) {
  const eng::Camera2D* cam = eng::Camera2D::main();
  if (!cam) return true;
  const auto* sr = e.getComponent<eng::SpriteRenderer>();
  const eng::Vec2 half = sr ? sr->size() * 0.5f : eng::Vec2{0.5f, 0.5f};
  const eng::Vec3 c = cam->entity().position();
  const eng::Vec3 p = e.position();
  // Half the sprite is added to half the view, so the ball counts as seen until its far edge is
  // out: a view 20 wide and a ball 1 wide give 10.5 units from the centre.
  return std::fabs(p.x - c.x) <= cam->viewWidth() / 2 + half.x &&
         std::fabs(p.y - c.y) <= cam->viewHeight() / 2 + half.y;
}

}  // namespace

void EnemyCannonBall::readFields(EnemyKindFields& f) { f.read("audioClip", audioClip); }

void EnemyCannonBall::Start() {
  if (!audioClip.empty() && LevelLinks::inView(entity().position().x))
    if (GameMusicManager* m = LevelLinks::music())
      m->PlayClip(eng::AudioDevice::instance().loadClip(audioClip));
  if (auto* rb = entity().getComponent<eng::Rigidbody>()) rb->setVelocity({-kSpeed, 0});
}

void EnemyCannonBall::Update() {
  if (eng::Time::timeScale() == 0) return;
  // The first unpaused frame only sets the flag, so the view test cannot remove a ball before its
  // second.
  if (!started) {
    started = true;
    return;
  }
  eng::Vec3 r = entity().localRotation();
  r.z += kSpinPerFrame;
  entity().setLocalRotation(r);
  if (!seen(entity())) scene().destroy(&entity());
}

}  // namespace game

HOPLANDS_ENEMY_KIND(EnemyCannonBall)
