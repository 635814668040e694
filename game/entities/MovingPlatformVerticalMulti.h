#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "game/entities/MovingPlatformBase.h"

namespace game {

class MovingPlatformVerticalMultiSub;

// The controller of a column of platforms that sink forever: it sets them all going once the view
// is within one view width of it.
class MovingPlatformVerticalMultiMain : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> player;
  std::vector<eng::Ref<eng::Entity>> smalls;
  bool started = false;
  eng::Ref<eng::Entity> last;  // the platform highest up

  void Update() override;
};

// One platform of the column: placed `spacing` below the one before it, sinking at 6 units a
// second, and put back one `spacing` above the highest once it is below the level.
class MovingPlatformVerticalMultiSub : public MovingPlatformBase {
 public:
  eng::Ref<eng::Entity> mainPar;
  eng::Ref<MovingPlatformVerticalMultiMain> main;
  int index = 0;
  float spacing = 7.8f;

  static constexpr float kTop = 14;
  static constexpr float kBottom = -14;
  static constexpr float kSpeed = 6;

  void Init() override;
  void update() override;
  void startGoDown();
};

}  // namespace game
