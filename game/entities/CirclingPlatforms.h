#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/entities/MovingPlatformBase.h"

namespace eng {
class LineRenderer;
}

namespace game {

// One of four platforms circling their centre clockwise on an octagon of radius `distance`, each
// starting 2 × index vertices on from the leftmost one. Every leg takes the same time, so the four
// keep their spacing for ever.
class Moving_Platform_Big : public MovingPlatformBase {
 public:
  eng::Ref<eng::Entity> parent;
  float y_init = 0;
  float x_init = 0;
  float distance = 6.25f;
  float velocity = 7;
  int index = 0;
  int direction = 0;
  bool sta = false;
  std::array<float, 4> velX{};
  std::array<float, 4> velY{};

  void Init() override;
  void update() override;
  void StartRotation();
  // Octagon vertex k (0 = leftmost, clockwise), in the centre's frame.
  eng::Vec2 vertex(int k) const;

 private:
  eng::Vec2 legVelocity(int dir) const;
};

// The centre of a circling group: it sets its four platforms going once the view is within one
// view width of it.
class PlatformQuad : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> player;
  std::vector<eng::Ref<eng::Entity>> smalls;
  bool started = false;

  void Update() override;
};

// The arm from the centre to one platform, drawn behind both.
class PlatformQuadLine : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> platform;
  eng::Ref<eng::Entity> parent;
  eng::LineRenderer* line = nullptr;

  void Awake() override;
  void Update() override;
};

}  // namespace game
