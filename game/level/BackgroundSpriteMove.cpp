/*
 * Keeps a background layer covered with two copies that leapfrog each other. Awake measures both
 * widths, Start finds the picture source, and Update changes the sprite when the layer's picture
 * name differs from shown_. LateUpdate moves this copy to the far side of its twin once the camera
 * is more than one width away.
 */
#include "game/level/BackgroundSpriteMove.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameBackground.h"

namespace game {

float BackgroundSpriteMove::spriteWidth(const eng::Entity* e) {
  if (!e) return 0;
  const auto* r = e->getComponent<eng::SpriteRenderer>();
  const eng::Sprite* s = r ? r->sprite() : nullptr;
  if (!s || s->pixelsPerUnit <= 0) return 0;
  // A sprite 1900 pixels wide at 100 pixels per unit and scale -2 gives 38; the absolute value
  // keeps a mirrored entity's width positive.
  return static_cast<float>(s->rect.w) / s->pixelsPerUnit * std::fabs(e->localScale().x);
}

void BackgroundSpriteMove::Awake() {
  sizeX = spriteWidth(&entity());
  sizeXSecond = spriteWidth(secondBack.get());
}

void BackgroundSpriteMove::Start() {
  render = entity().getComponent<eng::SpriteRenderer>();
  gameBack = BackgroundObject ? BackgroundObject->getComponent<GameBackground>() : nullptr;
  if (const std::string* pic = currentPicture()) show(*pic);
  lastPos = entity().position();
}

const std::string* BackgroundSpriteMove::currentPicture() const {
  if (!gameBack) return nullptr;
  return isForeground ? &gameBack->back1 : &gameBack->back2;
}

void BackgroundSpriteMove::show(const std::string& name) {
  shown_ = name;
  if (render && !name.empty()) render->setSprite(name);
  // Pictures of one layer may differ in width; the leapfrog distance follows the picture.
  const float w = spriteWidth(&entity());
  // A width of 0 means nothing could be measured, so the old one stays; a sizeX of 0 would trigger
  // the leap at almost any camera offset.
  if (w > 0) sizeX = w;
  const float w2 = spriteWidth(secondBack.get());
  if (w2 > 0) sizeXSecond = w2;
}

void BackgroundSpriteMove::Update() {
  if (eng::Time::timeScale() == 0) return;
  const std::string* pic = currentPicture();
  if (pic && *pic != shown_) show(*pic);
}

void BackgroundSpriteMove::LateUpdate() {
  if (eng::Time::timeScale() == 0) return;
  eng::Entity* camera = cam.get();
  eng::Entity* twin = secondBack.get();
  if (!camera || !twin) return;
  eng::Vec3 p = entity().position();
  const float d = camera->position().x - p.x;
  if (std::fabs(d) > sizeX) {
    // With both copies 20 wide, this one at 0 and the twin at 20, a camera at 20.5 sends this one
    // to 40.
    p.x = d > 0 ? twin->position().x + sizeXSecond : twin->position().x - sizeXSecond;
    entity().setPosition(p);
  }
  lastPos = entity().position();
}

}  // namespace game
