/*
 * Moves objExp from point to point along a sampled Bezier curve and destroys its own entity once
 * the last point is reached. Awake sizes the point array and starts the speed-up; ExpFly then
 * resamples the curve each frame, so it follows changes to the entity's position or the control
 * points.
 */
#include "game/entities/ItemFly.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiText.h"

namespace game {

void ItemFly::Awake() {
  positionExp.assign(static_cast<size_t>(std::max(numberPointsExp, 0)), eng::Vec3{});
  if (auto* t = txtNumberExp ? txtNumberExp->getComponent<eng::UiText>() : nullptr)
    t->text = std::to_string(numberExp);
  DrawQuadraticCurveExp();
  startRoutine(upSpeed());
}

void ItemFly::DrawQuadraticCurveExp() {
  const eng::Vec3 p0 = entity().position();
  // Samples start at i = 1, so the start point is left out and the last one is pointerExp itself:
  // 20 points give t = 0.05, 0.1, up to 1. The second bound guards the array if numberPointsExp
  // grew after Awake.
  for (int i = 1; i <= numberPointsExp && i <= static_cast<int>(positionExp.size()); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(numberPointsExp);
    positionExp[i - 1] = CalculateQuadraticBezierPoint(t, p0, pointerLeft, pointerExp);
  }
}

eng::Vec3 ItemFly::CalculateQuadraticBezierPoint(float t, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void ItemFly::Update() {
  if (isRun) ExpFly();
}

void ItemFly::ExpFly() {
  if (positionExp.empty() || !objExp) return;
  DrawQuadraticCurveExp();
  const int last = static_cast<int>(positionExp.size()) - 1;
  indexArrayExp = std::clamp(indexArrayExp, 0, last);
  const eng::Vec3 at = objExp->position();
  // Moves on by at most one point a frame, and the next test sees the new index.
  if ((positionExp[indexArrayExp] - at).length() < kReach && indexArrayExp < last) ++indexArrayExp;
  if (indexArrayExp == last && (positionExp[last] - at).length() < kReach) {
    scene().destroy(&entity());
    return;
  }
  // A step per frame, not per second, as the icon was tuned.
  const eng::Vec3 to = positionExp[indexArrayExp];
  const eng::Vec3 d = to - at;
  const float step = static_cast<float>(eng::Time::timeScale()) * speed;
  const float len = d.length();
  // Lands on the point when it is within one step, so the icon cannot overshoot. Otherwise, with
  // 0.3 to go and a step of 0.06, it covers a fifth of d.
  objExp->setPosition(len <= step || len == 0 ? to : at + d * (step / len));
}

// Every 3.2 s the icon flies faster, for as long as it lives.
eng::Routine ItemFly::upSpeed() {
  for (;;) {
    co_await eng::wait(3.2);
    speed += 0.4f;
  }
}

eng::Routine ItemFly::waitRun() {
  co_await eng::wait(1.2);
  isRun = true;
  co_await upSpeed();
}

}  // namespace game
