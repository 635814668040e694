/*
 * Runs a swipeable row of world cards, one of which is in focus. Each update first advances any
 * running glide, then reads the pointer, then lays out every card from the resulting
 * screenPosition, so a drag overrides the glide and shows in the same frame. Pointer drags and the
 * menu's step() both end in swipe(), which picks the new focus and starts a glide towards
 * lerpPage. The focus itself is not stored: it follows from pageCount and side together, so the
 * two must change as a pair.
 */
#include "game/menu/CreateProfile.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/menu/StartGame.h"
#include "game/menu/WorldLocks.h"

namespace game {

namespace {

// Clamping t keeps a long frame from overshooting: with a factor of 5 * dt, a frame above 0.2 s
// lands exactly on the target.
float lerp(float a, float b, float t) {
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  return a + (b - a) * t;
}

void setAlpha(eng::Entity* e, float alpha) {
  if (!e) return;
  if (auto* img = e->getComponent<eng::UiImage>()) {
    eng::Color c = img->color();
    c.a = alpha;
    img->setColor(c);
  }
}

void setShown(eng::Entity* e, bool on) {
  if (e && e->activeSelf() != on) e->setActive(on);
}

// Gives null for an index past the end, which setAlpha and setShown accept, so the menu's lists
// may be shorter than the card list.
eng::Entity* at(const std::vector<eng::Ref<eng::Entity>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

void CreateProfile::Start() {
  if (startWelcomeScreen) return;  // already made ready when first shown
  if (auto* r = cartoonWindow ? cartoonWindow->getComponent<eng::UiRect>() : nullptr) wide = r->size.x;
  side = "right";
  startWelcomeScreen = true;
  placeCards(0);
}

void CreateProfile::OnEnable() {
  if (!startWelcomeScreen) Start();
  placeCards(0);
}

// After a move right pageCount is one past the focused card; after a move left it is the card's
// own index. So 3 with "right" and 2 with "left" both mean card 2.
int CreateProfile::focused() const { return side == "left" ? pageCount : pageCount - 1; }

void CreateProfile::Update() {
  if (!startWelcomeScreen) return;
  const float dt = static_cast<float>(eng::Time::deltaTime());
  // 1. Glide towards the focused card.
  lerpTimer += dt;
  if (lerpTimer < kGlideSeconds) {
    // The start point moves along each frame, so the glide eases rather than running evenly: at
    // 0.1 s it covers 30% of the distance still left.
    screenPosition = lerp(lastScreenPosition, -lerpPage, lerpTimer * 3);
    lastScreenPosition = screenPosition;
  }
  readPointer();
  placeCards(dt);
}

void CreateProfile::readPointer() {
  auto* area = entity().getComponent<eng::UiRect>();
  auto* window = cartoonWindow ? cartoonWindow->getComponent<eng::UiRect>() : area;
  if (!area || !window) return;
  for (const eng::PointerEvent& e : eng::Input::instance().pointerEvents()) {
    eng::Vec2 local;
    const bool mapped = window->screenToLocal({e.x, e.y}, local);
    if (e.phase == eng::PointerEvent::Phase::Down) {
      // 2. A new press of the primary pointer inside the carousel.
      if (pointer_ >= 0 || !mapped || !area->containsScreenPoint({e.x, e.y})) continue;
      // Holding the id makes further presses wait until this pointer is released.
      pointer_ = e.pointerId;
      canSwipe = true;
      mousePositionStartX = local.x;
      dragAmount = 0;
    } else if (e.pointerId == pointer_ && e.phase == eng::PointerEvent::Phase::Move) {
      // 3. The cards follow the finger; 4. far enough is a swipe.
      if (!canSwipe || !mapped) continue;
      dragAmount = local.x - mousePositionStartX;
      mousePositionEndX = local.x;
      screenPosition = lastScreenPosition + dragAmount;
      if (std::fabs(dragAmount) > static_cast<float>(swipeThrustHold)) swipe();
    } else if (e.pointerId == pointer_ && e.phase == eng::PointerEvent::Phase::Up) {
      // 5. A short drag springs back to the focused card.
      pointer_ = -1;
      canSwipe = false;
      if (std::fabs(dragAmount) < static_cast<float>(swipeThrustHold)) startGlide();
    }
  }
}

void CreateProfile::swipe() {
  // Ends the drag, so one press moves at most one card however far the finger travels on.
  canSwipe = false;
  lastScreenPosition = screenPosition;
  // pageCount equals the card count only when the last card was reached from the left.
  if (pageCount < static_cast<int>(introImages.size()))
    OnSwipeComplete();
  else if (dragAmount < 0)
    startGlide();  // the last card keeps the focus
  else
    OnSwipeComplete();
}

void CreateProfile::OnSwipeComplete() {
  lastScreenPosition = screenPosition;
  const float threshold = static_cast<float>(swipeThrustHold);
  if (dragAmount > 0 && std::fabs(dragAmount) > threshold) {
    if (pageCount == 0) {
      lerpPage = 0;
      startGlide();
      return;
    }
    // From the "right" state two steps down are needed: on card 2 pageCount is 3 and becomes 1,
    // which with "left" means card 1. From card 0 it would reach -1, hence the clamp below.
    if (side == "right") --pageCount;
    --pageCount;
    side = "left";
    if (pageCount < 0) pageCount = 0;
    lerpPage = pitch() * static_cast<float>(pageCount);
    startGlide();
  } else if (dragAmount < 0 && std::fabs(dragAmount) > threshold) {
    // Mirrors the case above: "left" with pageCount 1 becomes 2, lerpPage aims at card 2, and the
    // last increment leaves 3 for the "right" state.
    if (side == "left") ++pageCount;
    side = "right";
    lerpPage = pitch() * static_cast<float>(pageCount);
    ++pageCount;
    startGlide();
  } else {
    startGlide();
  }
}

void CreateProfile::step(int direction) {
  if (direction == 0) return;
  const float saved = dragAmount;
  // One past the threshold, because OnSwipeComplete needs strictly more; a negative drag leads to
  // later worlds. The real dragAmount is put back afterwards.
  dragAmount = static_cast<float>(direction > 0 ? -(swipeThrustHold + 1) : swipeThrustHold + 1);
  swipe();
  dragAmount = saved;
}

void CreateProfile::focusAt(int index) {
  const int last = static_cast<int>(introImages.size()) - 1;
  if (index < 0) index = 0;
  if (index > last) index = last;
  side = "right";
  pageCount = index + 1;
  lerpPage = pitch() * static_cast<float>(index);
  screenPosition = lastScreenPosition = -lerpPage;
  // An expired timer keeps Update from gliding.
  lerpTimer = kGlideSeconds;
}

void CreateProfile::placeCards(float dt) {
  const int focus = focused();
  for (size_t i = 0; i < introImages.size(); ++i) {
    eng::Entity* card = introImages[i].get();
    if (!card) continue;
    const int world = static_cast<int>(i) + 1;
    if (auto* r = card->getComponent<eng::UiRect>())
      r->setPosition({screenPosition + pitch() * static_cast<float>(i), r->position().y});
    const bool inFocus = static_cast<int>(i) == focus;
    const float target = inFocus ? 2.0f : 1.0f;
    const eng::Vec3 s = card->localScale();
    // With dt 0 the scale stays as it is, while position, alpha and buttons are still refreshed.
    const float k = 5 * dt;
    card->setLocalScale({lerp(s.x, target, k), lerp(s.y, target, k), s.z});
    setAlpha(card, inFocus ? 1.0f : 0.2f);
    auto* button = card->getComponent<eng::UiButton>();
    const size_t w = i;
    eng::Entity* lock = menu ? at(menu->imglock, w) : nullptr;
    eng::Entity* buy = menu ? at(menu->btnBuy, w) : nullptr;
    eng::Entity* trial = menu ? at(menu->btnReward_Trial, w) : nullptr;
    if (!inFocus) {
      if (button) button->setInteractable(false);
      setShown(buy, false);
      setShown(trial, false);
      setAlpha(lock, 0.5f);
      continue;
    }
    setAlpha(lock, 1.0f);
    if (world == 1) {
      if (button) button->setInteractable(true);
      for (size_t j = 1; j < introImages.size(); ++j) {
        eng::Entity* other = introImages[j].get();
        if (other && other->children().size() > 2) setShown(other->children()[2], false);
      }
    } else {
      // Asked again on every layout, so a purchase shows without leaving the card.
      const bool bought = WorldLocks::bought(world);
      if (button) button->setInteractable(bought);
      setShown(buy, !bought);
      setShown(trial, !bought);
    }
  }
}

}  // namespace game
