#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Entity;
class Scene;
class UiText;
}  // namespace eng

namespace game {

// A small line under the HUD row that tells the player while progress is not being saved
// (a full or read-only disk, a data folder another game is using); empty while saving works.
class SaveWarning : public eng::Behaviour {
 public:
  void Update() override;

 private:
  eng::UiText* label();
};

// Adds the warning line to the interface root `gui`.
eng::Entity* buildSaveWarning(eng::Scene& scene, eng::Entity* gui);

}  // namespace game
