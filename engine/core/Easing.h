#pragma once
#include <string>

namespace eng {

// The standard named easing curves. Every curve maps 0 -> 0 and 1 -> 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Count
};

float applyEase(Ease ease, float t);
const char* easeName(Ease ease);
// Accepts "easeOutCubic", "outCubic", "OutCubic", "linear"...; unknown names answer Linear.
Ease easeFromName(const std::string& name);

}  // namespace eng
