#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// The "Get Ready" overlay that opens every level: it ends the loading screen, plays its animation
// on unscaled time while the game stands still, then starts play (timer, music, controls).
class AnimateStartGame : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> loadingCanvas;
  eng::Ref<eng::Entity> text;
  eng::Ref<eng::Entity> top, bottom, GUI;  // animated parts, left to the animation

  // Real seconds the overlay's animation lasts once it has begun.
  static constexpr double kAnimationSeconds = 1.6;

  void Awake() override;
  void Begin();
  void hide();

 private:
  bool fromCheckpoint_ = false;
  void startMusic();
};

}  // namespace game
