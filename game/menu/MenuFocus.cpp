#include "game/menu/MenuFocus.h"

#include <SDL.h>

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/CreateProfile.h"
#include "game/menu/RippleButton.h"
#include "game/menu/StartGame.h"

namespace game {

namespace {

bool isWithin(const eng::Entity* e, const eng::Entity* root) {
  for (; e; e = e->parent())
    if (e == root) return true;
  return false;
}

bool centreOf(const eng::Entity* e, eng::Vec2& out) {
  auto* r = e ? e->getComponent<eng::UiRect>() : nullptr;
  if (!r) return false;
  out = r->canvasBox().center();
  return true;
}

}  // namespace

bool MenuFocus::pressable(eng::Entity* e) const {
  if (!e || !e->activeInHierarchy()) return false;
  if (auto* b = e->getComponent<eng::UiButton>()) {
    if (!b->enabled() || !b->interactable()) return false;
  } else if (auto* r = e->getComponent<RippleButton>()) {
    if (!r->enabled() || !r->interactable) return false;
  } else {
    return false;
  }
  // Only what the player can see and reach: nothing else lies over the button's middle.
  const eng::UiSystem* ui = eng::UiSystem::of(scene());
  eng::Vec2 c;
  if (!ui || !centreOf(e, c)) return false;
  return isWithin(ui->hitTest(ui->canvas().canvasToScreen(c)), e);
}

// The focused button is warmed up as well as enlarged, so a pad player sees where the focus is.
void MenuFocus::highlight(eng::Entity* e, bool on) {
  const eng::Color tint = on ? kFocusTint : eng::Color{1, 1, 1, 1};
  if (auto* b = e->getComponent<eng::UiButton>()) {
    b->normalTint = tint;
    b->setInteractable(b->interactable());  // shows the new look at once
  } else if (auto* img = e->getComponent<eng::UiImage>()) {
    img->setTint(tint);
  }
}

void MenuFocus::setFocus(eng::Entity* e) {
  if (focused_.get() == e) return;
  if (focused_) {
    focused_->setLocalScale(focusedBase_);
    highlight(focused_.get(), false);
  }
  focused_ = e;
  if (!e) return;
  focusedBase_ = e->localScale();
  e->setLocalScale({focusedBase_.x * kFocusScale, focusedBase_.y * kFocusScale, focusedBase_.z});
  highlight(e, true);
}

bool MenuFocus::carouselActive() const {
  return carousel && carousel->isActiveAndEnabled() && carouselPanel && carouselPanel->activeInHierarchy();
}

void MenuFocus::focusCarouselCard() {
  const int f = carousel->focused();
  if (f < 0 || static_cast<size_t>(f) >= carousel->introImages.size()) return;
  eng::Entity* card = carousel->introImages[static_cast<size_t>(f)].get();
  if (focused_) {
    focused_->setLocalScale(focusedBase_);
    highlight(focused_.get(), false);
  }
  // The carousel sizes its cards itself: the card takes the focus without the focus's swell.
  focused_ = card;
  if (card) focusedBase_ = card->localScale();
}

bool MenuFocus::move(int dx, int dy) {
  eng::Vec2 from{0, 0};
  const bool haveFrom = centreOf(focused_.get(), from);
  const eng::UiSystem* ui = eng::UiSystem::of(scene());
  const eng::Vec2 middle = ui ? ui->canvas().size() * 0.5f : eng::Vec2{};
  eng::Entity* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  scene().forEachEntity([&](eng::Entity& e) {
    if (&e == focused_.get() || !pressable(&e)) return;
    eng::Vec2 c;
    if (!centreOf(&e, c)) return;
    if (!haveFrom) {
      // Nothing focused yet: start at the button nearest the middle (Play, the world in focus).
      const float score = std::fabs(c.x - middle.x) + std::fabs(c.y - middle.y);
      if (score < bestScore) bestScore = score, best = &e;
      return;
    }
    const float along = (c.x - from.x) * static_cast<float>(dx) + (c.y - from.y) * static_cast<float>(dy);
    if (along <= 1) return;
    const float across =
        std::fabs((c.x - from.x) * static_cast<float>(dy) - (c.y - from.y) * static_cast<float>(dx));
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = &e;
  });
  if (!best) return false;
  setFocus(best);
  return true;
}

void MenuFocus::press() {
  eng::Entity* e = focused_.get();
  if (!e || !e->activeInHierarchy()) return;
  if (auto* b = e->getComponent<eng::UiButton>()) {
    if (b->interactable() && b->onClick) b->onClick();
  } else if (auto* r = e->getComponent<RippleButton>()) {
    r->Click();
  }
}

void MenuFocus::Update() {
  // A button that went away or is covered by a panel gives up the focus (a carousel card keeps it
  // while it is the one in focus, pressable or not).
  if (focused_ && !focused_->activeInHierarchy()) setFocus(nullptr);
  if (focused_ && !pressable(focused_.get()) && !isWithin(focused_.get(), carouselPanel.get()))
    setFocus(nullptr);
  const eng::Input& in = eng::Input::instance();
  const int dx = (in.keyDown(SDL_SCANCODE_RIGHT) ? 1 : 0) - (in.keyDown(SDL_SCANCODE_LEFT) ? 1 : 0);
  const int dy = (in.keyDown(SDL_SCANCODE_UP) ? 1 : 0) - (in.keyDown(SDL_SCANCODE_DOWN) ? 1 : 0);
  const bool onCarousel = carouselActive() && (!focused_ || isWithin(focused_.get(), carouselPanel.get()));
  if (dx != 0 && dy == 0 && onCarousel) {
    carousel->step(dx);
    focusCarouselCard();
  } else if (dx != 0 || dy != 0) {
    if (!move(dx, dy) && !focused_) move(0, 0);
  }
  if (in.keyDown(SDL_SCANCODE_SPACE) || in.keyDown(SDL_SCANCODE_RETURN)) press();
  if (in.keyDown(SDL_SCANCODE_ESCAPE) && menu) menu->Back();
}

}  // namespace game
