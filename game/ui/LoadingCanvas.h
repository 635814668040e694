#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The loading screen of the level scene: the picture of the world being loaded and "Loading...".
class LoadingCanvas : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> background;
  eng::Ref<eng::Entity> text;
  std::vector<std::string> backgrounds;  // one picture per world, index 0 to 3

  void OnEnable() override;
  // The picture for a level: entry (level - 1) / 20; empty outside the list.
  std::string pictureFor(int level) const;

 private:
  bool shownOnce_ = false;
};

}  // namespace game
