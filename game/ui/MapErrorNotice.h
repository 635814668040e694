#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class Scene;
}

namespace game {

// When the level's map could not be read or built, says why in the middle of the level view, over
// everything else: otherwise a designer trying a map sees only an empty sky.
class MapErrorNotice : public eng::Behaviour {
 public:
  void Update() override;

  // Why the level scene's map was not built ("" when it was, or before the builder started).
  static std::string errorOf(const eng::Scene& scene);
  // The map file the level scene was to build ("" for a level without one).
  static std::string mapFileOf(const eng::Scene& scene);
  // The notice's text element, once shown.
  static constexpr const char* kTextName = "MapErrorText";

 private:
  bool checked_ = false;
  void show(const std::string& error);
};

}  // namespace game
