/*
 * Computes the envelope's level at any moment directly from the time, with no state kept between
 * calls.
 */
#include "Envelope.h"

#include <algorithm>

namespace synth {

double Envelope::heldLevel(double t) const {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) {
    const double x = 1.0 - t / decay;
    return sustain + (1.0 - sustain) * x * x;
  }
  return sustain;
}

double Envelope::level(double t, double releaseAt) const {
  if (t < releaseAt) return heldLevel(t);
  // Release falls from the level actually reached: let go halfway through the attack, it starts at
  // 0.5.
  const double start = heldLevel(releaseAt);
  if (release <= 0.0) return 0.0;
  const double x = std::clamp(1.0 - (t - releaseAt) / release, 0.0, 1.0);
  return start * x * x;
}

}  // namespace synth
