#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Rigidbody;
class Scene;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// A spiked block hanging in the air: it drops when the player comes within activateOnDistance
// horizontally, and where it lands it becomes plain ground that no longer hurts.
class EnemyFallingBlock : public eng::Behaviour {
 public:
  float activateOnDistance = 4;
  eng::Ref<eng::Entity> trigger;                // the harmful sensor, gone once the block has landed
  std::string fallDownSprite;                   // shown while it hangs and falls
  const eng::Sprite* feltDownSprite = nullptr;  // the template's own look, shown once landed
  eng::Rigidbody* rigid = nullptr;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  eng::SpriteRenderer* render = nullptr;

  static constexpr float kDropImpulse = -20;

  void readFields(EnemyKindFields& f);
  void buildParts(eng::Scene& scene);
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(eng::Collider& other) override;

  bool landed() const { return landed_; }

 private:
  bool landed_ = false;
};

}  // namespace game
