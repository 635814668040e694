/*
 * Hides the image at first, shows it after a random delay, then drives its size and opacity from
 * one sine wave. Update waits for start, which sets the pace and phase the wave depends on.
 */
#include "game/menu/MenuEffect.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"

namespace game {

void MenuEffect::Awake() {
  if (auto* img = entity().getComponent<eng::UiImage>()) img->setEnabled(false);
  invoke(&MenuEffect::start, eng::Random::range(0.0f, 1.0f));
}

void MenuEffect::start() {
  if (auto* img = entity().getComponent<eng::UiImage>()) img->setEnabled(true);
  speed = eng::Random::range(0.1f, 0.3f);
  started_ = true;
  phase_ = 0;
}

void MenuEffect::Update() {
  if (!started_) return;
  // "Menu_Effect": the image swells and fades in and out, a cycle every kCycleSeconds / speed.
  phase_ += eng::Time::deltaTime() * speed / kCycleSeconds;
  // The sine is mapped to 0..1, so the scale runs from 0.7 to 1.2 and the alpha from 0.3 to 1, in
  // step. At speed 0.2 a cycle takes 0.25 / 0.2 = 1.25 s.
  const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(phase_ * 2 * 3.14159265358979));
  const float k = 0.7f + 0.5f * wave;
  entity().setLocalScale({k, k, 1});
  if (auto* img = entity().getComponent<eng::UiImage>()) {
    eng::Color c = img->color();
    c.a = 0.3f + 0.7f * wave;
    img->setColor(c);
  }
}

}  // namespace game
