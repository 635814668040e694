#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerHandler.h"

namespace game {

class StartGame;

// The world carousel of the world map: one card per world side by side, swiped left and right with
// the primary pointer (or moved a card at a time by the menu's keys). The card in focus grows and
// brightens; an unbought world's card shows its buy and trial buttons instead of opening.
class CreateProfile : public eng::Behaviour, public eng::UiPointerHandler {
 public:
  std::vector<eng::Ref<eng::Entity>> introImages;  // the world cards, in world order
  eng::Ref<eng::Entity> cartoonWindow;             // the viewport; its width is the card pitch
  eng::Ref<StartGame> menu;                        // the buy and trial buttons of each world
  float wide = 0;
  int spaceBetweenProfileImages = 100;
  int swipeThrustHold = 30;
  int pageCount = 1;
  std::string side;
  float screenPosition = 0;
  float lastScreenPosition = 0;
  float lerpPage = 0;
  float lerpTimer = 0;
  float mousePositionStartX = 0, mousePositionEndX = 0, dragAmount = 0;
  bool canSwipe = false;
  bool startWelcomeScreen = false;

  static constexpr float kGlideSeconds = 0.333f;

  void Start() override;
  // The cards show their state from the first frame the map is on show.
  void OnEnable() override;
  void Update() override;
  void OnSwipeComplete();
  // Drags on the cards belong to the carousel, so a swipe that starts on a card does not open it.
  bool handlesDrag() const override { return true; }

  // The card in focus, 0 for world 1.
  int focused() const;
  // One swipe's worth from the keys: +1 towards later worlds, -1 towards earlier ones.
  void step(int direction);
  // Puts world index f (0 to 3) in focus at once, without a glide.
  void focusAt(int index);

 private:
  int pointer_ = -1;  // the primary pointer while it is held
  void startGlide() { lerpTimer = 0; }
  void swipe();
  void readPointer();
  void placeCards(float dt);
  float pitch() const { return wide + static_cast<float>(spaceBetweenProfileImages); }
};

}  // namespace game
