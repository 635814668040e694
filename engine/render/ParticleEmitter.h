#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace eng {

// A simple burst effect: sprites thrown out from the entity in a cone, falling under gravity,
// fading and resizing over their life. Particles live in the world, not on the entity.
class ParticleEmitter : public Behaviour, public Drawable {
 public:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, spin = 0, angle = 0;
  };

  std::string spriteName;  // resolved on first use
  const Sprite* sprite = nullptr;
  int burstOnStart = 0;              // particles thrown when the entity starts
  float speedMin = 2, speedMax = 4;  // units per second
  float direction = 90;              // degrees, 0 = +x, 90 = up
  float spread = 360;                // full cone angle in degrees
  float gravity = 9.81f;             // units per second squared, downwards
  float lifeMin = 0.5f, lifeMax = 1.0f;
  float spinMin = 0, spinMax = 0;  // degrees per second
  float startScale = 1, endScale = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  bool unscaledTime = false;
  // Destroys the entity once the particles of its bursts are gone.
  bool destroyWhenDone = false;

  void burst(int count);
  const std::vector<Particle>& particles() const { return particles_; }
  bool alive() const { return !particles_.empty(); }

  void Start() override;
  void Update() override;
  void step(float dt);
  void draw(const DrawContext& ctx) override;

 private:
  std::vector<Particle> particles_;
  bool burst_ = false;
};

}  // namespace eng
