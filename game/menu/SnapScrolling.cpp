/*
 * Lays pages out in a row and, on each fixed step, finds the page nearest the content's offset,
 * resizes all pages by their distance and glides to the nearest one. Start must have filled the
 * page offsets first; with none, the step does nothing. Scrolling tells it when a drag begins and
 * ends, and the glide waits until the drag is over and the speed is low.
 */
#include "game/menu/SnapScrolling.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"

namespace game {

namespace {

// Moves part of the way to the target on an eased curve: t = 0.5 covers half the distance, t =
// 0.25 about 0.16 of it, and t of 1 or more lands on it.
float smoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  t = t * t * (3 - 2 * t);
  return from + (to - from) * t;
}

}  // namespace

void SnapScrolling::Start() {
  if (!contentRect && scrollRect) contentRect = scrollRect->content();
  instPans.clear();
  pansPos.assign(static_cast<size_t>(std::max(panCount, 0)), {});
  pansScale.assign(pansPos.size(), {1, 1});
  for (int i = 0; i < panCount; ++i) {
    eng::Entity* page = scene().instantiate(panPrefab, {0, 0, 0}, contentRect.get());
    instPans.emplace_back(page);
    auto* r = page ? page->getComponent<eng::UiRect>() : nullptr;
    if (!r || i == 0) continue;
    auto* previous = instPans[static_cast<size_t>(i - 1)]
                         ? instPans[static_cast<size_t>(i - 1)]->getComponent<eng::UiRect>()
                         : nullptr;
    if (!previous) continue;
    // With the first page at 0, pages 300 wide and a gap of 20, the pages sit at 0, 320 and 640,
    // and the content offsets that bring them into place are the negatives 0, -320 and -640.
    r->setPosition({previous->position().x + r->size.x + static_cast<float>(panOffset), r->position().y});
    pansPos[static_cast<size_t>(i)] = {-r->position().x, -r->position().y};
  }
}

void SnapScrolling::FixedUpdate() {
  if (!scrollRect || pansPos.empty()) return;
  const eng::Vec2 content = scrollRect->contentPosition();
  // Offsets fall from left to right, so front() is the largest x and back() the smallest; at or
  // past either end the content stops coasting.
  if ((content.x >= pansPos.front().x || content.x <= pansPos.back().x) && !isScrolling)
    scrollRect->inertia = false;
  const float step = static_cast<float>(eng::Time::fixedDeltaTime());
  float nearest = -1;
  for (size_t i = 0; i < pansPos.size(); ++i) {
    const float d = std::fabs(content.x - pansPos[i].x);
    // A negative value marks that no page has been measured yet. On a tie the earlier page stays
    // selected.
    if (nearest < 0 || d < nearest) {
      nearest = d;
      selectedPanID = static_cast<int>(i);
    }
    // The page at distance 0 aims for 1 + 0.3 = 1.3, the test for d > 0 avoiding a division by
    // zero; a far page bottoms out at 0.5 + 0.3 = 0.8.
    const float t =
        std::clamp(d > 0 ? scaleOffset * static_cast<float>(panOffset) / d : 1.0f, 0.5f, 1.0f) + 0.3f;
    pansScale[i].x = smoothStep(pansScale[i].x, t, scaleSpeed * step);
    pansScale[i].y = smoothStep(pansScale[i].y, t, scaleSpeed * step);
    if (i < instPans.size() && instPans[i]) instPans[i]->setLocalScale({pansScale[i].x, pansScale[i].y, 1});
  }
  const float v = std::fabs(scrollRect->velocity().x);
  if (v < 400 && !isScrolling) scrollRect->inertia = false;
  // While the content is dragged or still fast, selection and page sizes keep following it, but
  // its position is left alone.
  if (v > 400 || isScrolling) return;
  contentVector = content;
  contentVector.x = smoothStep(content.x, pansPos[static_cast<size_t>(selectedPanID)].x, snapSpeed * step);
  scrollRect->setContentPosition(contentVector);
}

void SnapScrolling::Scrolling(bool scroll) {
  isScrolling = scroll;
  if (scroll && scrollRect) scrollRect->inertia = true;
}

}  // namespace game
