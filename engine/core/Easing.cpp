/*
 * Computes easing curves and converts between curves and their names. Most families are defined by
 * their "in" curve alone, from which outOf() and inOut() derive the other two; bounce starts from
 * its "out" curve instead. applyEase() clamps the input and fixes both ends before choosing a
 * curve, while the name functions rely on kNames having the same order as Ease.
 */
#include "engine/core/Easing.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float outBounce(float t) {
  // Four parabolas of the same steepness, each shifted to its own low point. They meet at 1: at t
  // = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1.
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an "in" curve: first half eases in, second half mirrors it.
template <class F>
float inOut(F in, float t) {
  // With a quadratic curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  // The halves join at 0.5 because the "in" curve reaches 1 at its end.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
// The power alone would leave 2^-10, about 0.001, at t = 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float inBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  // Dips below 0 before rising, to about -0.088 at t = 0.5, so callers must accept results outside
  // 0..1. The end is 1 because c3 - c1 = 1.
  return c3 * t * t * t - c1 * t * t;
}
float inElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float c4 = (2 * kPi) / 3;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
}
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float inBounce(float t) { return 1 - outBounce(1 - t); }

template <class F>
float outOf(F in, float t) {
  // Runs the curve backwards and upside down: a fast finish becomes a fast start.
  return 1 - in(1 - t);
}

const char* const kNames[] = {
    "linear",          "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",  "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",  "easeOutQuint",
    "easeInOutQuint",  "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",   "easeOutExpo",
    "easeInOutExpo",   "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",   "easeOutBack",
    "easeInOutBack",   "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce", "easeOutBounce",
    "easeInOutBounce",
};
// Catches a missing or extra name, but not a wrong order, which would pair curves with the wrong
// names.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Ease::Count));

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Exact ends, whatever rounding the curve does on the way.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  auto pw = [](int p) { return [p](float x) { return inPow(x, p); }; };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return inPow(t, 2);
    case Ease::OutQuad:
      return outOf(pw(2), t);
    case Ease::InOutQuad:
      return inOut(pw(2), t);
    case Ease::InCubic:
      return inPow(t, 3);
    case Ease::OutCubic:
      return outOf(pw(3), t);
    case Ease::InOutCubic:
      return inOut(pw(3), t);
    case Ease::InQuart:
      return inPow(t, 4);
    case Ease::OutQuart:
      return outOf(pw(4), t);
    case Ease::InOutQuart:
      return inOut(pw(4), t);
    case Ease::InQuint:
      return inPow(t, 5);
    case Ease::OutQuint:
      return outOf(pw(5), t);
    case Ease::InOutQuint:
      return inOut(pw(5), t);
    case Ease::InSine:
      return inSine(t);
    case Ease::OutSine:
      return outOf(inSine, t);
    case Ease::InOutSine:
      return inOut(inSine, t);
    case Ease::InExpo:
      return inExpo(t);
    case Ease::OutExpo:
      return outOf(inExpo, t);
    case Ease::InOutExpo:
      return inOut(inExpo, t);
    case Ease::InCirc:
      return inCirc(t);
    case Ease::OutCirc:
      return outOf(inCirc, t);
    case Ease::InOutCirc:
      return inOut(inCirc, t);
    case Ease::InBack:
      return inBack(t);
    case Ease::OutBack:
      return outOf(inBack, t);
    case Ease::InOutBack:
      return inOut(inBack, t);
    case Ease::InElastic:
      return inElastic(t);
    case Ease::OutElastic:
      return outOf(inElastic, t);
    case Ease::InOutElastic:
      return inOut(inElastic, t);
    case Ease::InBounce:
      // inBounce() is itself built from outBounce(), so this calls the base curve directly instead
      // of mirroring it twice.
      return inBounce(t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return inOut(inBounce, t);
    case Ease::Count:
      break;
  }
  return t;
}

const char* easeName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < static_cast<size_t>(Ease::Count) ? kNames[i] : "linear";
}

Ease easeFromName(const std::string& name) {
  std::string n = lower(name);
  // Both sides are compared in lower case without the prefix, so "easeOutCubic" and "OutCubic"
  // both become "outcubic". "linear" has no prefix and is compared whole.
  if (n.rfind("ease", 0) == 0) n = n.substr(4);
  for (size_t i = 0; i < static_cast<size_t>(Ease::Count); ++i) {
    std::string k = lower(kNames[i]);
    if (k.rfind("ease", 0) == 0) k = k.substr(4);
    if (k == n) return static_cast<Ease>(i);
  }
  return Ease::Linear;
}

}  // namespace eng
