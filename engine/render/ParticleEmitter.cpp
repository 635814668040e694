#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteDrawer.h"

namespace eng {

void ParticleEmitter::burst(int count) {
  const Vec2 origin = entity().position().xy();
  for (int i = 0; i < count; ++i) {
    const float a = (direction + Random::range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
    const float speed = Random::range(speedMin, speedMax);
    Particle p;
    p.pos = origin;
    p.vel = {std::cos(a) * speed, std::sin(a) * speed};
    p.life = std::max(1e-3f, Random::range(lifeMin, lifeMax));
    p.spin = Random::range(spinMin, spinMax);
    particles_.push_back(p);
  }
  if (count > 0) burst_ = true;
}

void ParticleEmitter::Start() {
  if (burstOnStart > 0) burst(burstOnStart);
}

void ParticleEmitter::Update() {
  step(static_cast<float>(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

void ParticleEmitter::step(float dt) {
  for (Particle& p : particles_) {
    p.vel.y -= gravity * dt;
    p.pos = p.pos + p.vel * dt;
    p.angle += p.spin * dt;
    p.age += dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
  if (destroyWhenDone && burst_ && particles_.empty()) {
    burst_ = false;
    scene().destroy(&entity());
  }
}

void ParticleEmitter::draw(const DrawContext& ctx) {
  if (!sprite && !spriteName.empty()) sprite = SpriteAtlas::instance().find(spriteName);
  if (!sprite) return;
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    const float s = lerp(startScale, endScale, t);
    const float c = std::cos(p.angle * kDegToRad) * s, sn = std::sin(p.angle * kDegToRad) * s;
    Affine2 tr;
    tr.origin = p.pos;
    tr.ax = {c, sn};
    tr.ay = {-sn, c};
    SpriteDrawer::draw(ctx, *sprite, tr, false, false, lerp(startColor, endColor, t));
  }
}

}  // namespace eng
