#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// A reward icon of the interface that flies along a quadratic curve to its target (a counter),
// speeding up as it goes, and disappears there.
class ItemFly : public eng::Behaviour {
 public:
  int numberPointsExp = 20;
  int indexArrayExp = 0;
  int numberExp = 0;
  float speed = 0.06f;
  bool isRun = true;
  eng::Ref<eng::Entity> txtNumberExp;
  eng::Ref<eng::Entity> IconImage;
  eng::Ref<eng::Entity> objExp;
  eng::Vec3 pointerLeft;
  eng::Vec3 pointerExp;
  std::vector<eng::Vec3> positionExp;

  static constexpr float kReach = 0.1f;

  void Awake() override;
  void Update() override;
  void DrawQuadraticCurveExp();
  static eng::Vec3 CalculateQuadraticBezierPoint(float t, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2);
  void ExpFly();
  eng::Routine upSpeed();
  eng::Routine waitRun();
};

}  // namespace game
