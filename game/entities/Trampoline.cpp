/*
 * Runs one squeeze-and-throw cycle as a routine that arriving feet begin. Each step of start()
 * shows the next sprite and lets moveColliders lower the surface, along with the player while
 * collides is set. After a last wait, collides decides whether there is a throw, and the surface
 * returns to the offset saved in Awake.
 */
#include "game/entities/Trampoline.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/entities/LevelLinks.h"
#include "game/level/GameManager.h"

namespace game {

void Trampoline::Awake() {
  std::vector<eng::BoxCollider*> boxes;
  entity().getComponentsInChildren(boxes);
  // The search also returns trigger boxes, so the first solid one is taken as the surface.
  for (eng::BoxCollider* b : boxes)
    if (!b->isTrigger()) {
      coll = b;
      break;
    }
  render = entity().getComponent<eng::SpriteRenderer>();
  if (coll) initOffset = coll->offset();
}

void Trampoline::OnTriggerEnter(eng::Collider& other) {
  if (other.entity().tag != "PlayerFeet") return;
  // started keeps a second cycle from overlapping the first, yet collides is updated regardless:
  // feet that come back in mid-cycle are still thrown.
  if (!started && !LevelLinks::playerDead()) startRoutine(start());
  collides = true;
}

void Trampoline::OnTriggerExit(eng::Collider& other) {
  if (other.entity().tag == "PlayerFeet") collides = false;
}

eng::Routine Trampoline::start() {
  if (GameMusicManager* m = LevelLinks::music()) m->PlayTrampoline1Sound();
  started = true;
  for (size_t i = 1; i < sprites.size(); ++i) {
    co_await eng::wait(time);
    if (render) render->setSprite(sprites[i]);
    moveColliders();
  }
  co_await eng::wait(time);
  if (render && !sprites.empty()) render->setSprite(sprites[0]);
  started = false;
  if (collides) {
    liftPlayerOntoRestingSurface();
    if (eng::Rigidbody* body = LevelLinks::playerBody()) body->setVelocity({0, kThrowSpeed});
    if (GameMusicManager* m = LevelLinks::music()) m->PlayTrampoline2Sound();
  }
  // Restored even without a throw. With three sprites the surface has sunk twice, 0.6 in all, and
  // the saved offset undoes any number of steps.
  if (coll) coll->setOffset(initOffset);
}

// The surface springs back 0.3 a frame higher than where it carried the player; a short body
// would be left inside it and pushed down by the solver, swallowing the throw. So the feet go
// up with it, onto its top at rest.
void Trampoline::liftPlayerOntoRestingSurface() {
  eng::Entity* p = GameManager::Instance().player.get();
  if (!p || !coll) return;
  const eng::Entity& surface = coll->entity();
  // Uses initOffset because the box is still lowered at this point. For a surface at y 2, offset
  // 0.5, height 1 and scale 1, top is 2 + (0.5 + 0.5) * 1 = 3.
  const float top = surface.position().y + (initOffset.y + coll->size().y * 0.5f) * surface.lossyScale().y;
  const eng::Vec3 at = p->position();
  if (at.y < top) p->setPosition({at.x, top, at.z});
}

void Trampoline::moveColliders() {
  if (!started || !coll) return;
  eng::Vec2 o = coll->offset();
  o.y -= kStep;
  coll->setOffset(o);
  if (!collides) return;
  if (eng::Entity* p = GameManager::Instance().player.get()) {
    const eng::Vec3 at = p->position();
    p->setPosition({at.x, at.y - kStep, 0});
  }
}

}  // namespace game
