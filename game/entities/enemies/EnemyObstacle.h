#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// An invisible marker (tag "EnemyObstacle") at which walking enemies turn. Where two markers meet
// (the ends of two pieces of ground side by side) both switch off, so enemies walk on across the
// seam; a marker that another one leaves switches on again.
class EnemyObstacle : public eng::Behaviour {
 public:
  static constexpr const char* kTag = "EnemyObstacle";

  // Markers laid out overlapping report no contact (nothing moved them together), so each one
  // looks for overlapping markers once it is in place.
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  // Both markers go off together: once one is off, the other never hears the contact.
  void meet(eng::Entity& other);
};

}  // namespace game
