/*
 * Plays a list of sprite frames once: Play shows the renderer, and Step sets a frame and schedules
 * itself again until the list runs out.
 */
#include "game/player/ShotExplosion.h"

#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ShotExplosion::Awake() {
  render_ = entity().getComponent<eng::SpriteRenderer>();
  if (render_) render_->visible = false;
}

void ShotExplosion::Play() {
  if (playing_ || played_) return;
  playing_ = true;
  next_ = 0;
  if (render_) render_->visible = true;
  Step();
}

void ShotExplosion::Step() {
  // An empty list ends here inside Play itself and counts as played at once.
  if (next_ >= frames.size()) {
    playing_ = false;
    played_ = true;
    if (render_) render_->visible = false;
    return;
  }
  if (render_) render_->setSprite(frames[next_]);
  ++next_;
  invoke(&ShotExplosion::Step, frameTime);
}

}  // namespace game
