#pragma once
#include "AudioBuffer.h"

namespace synth {

// Converts a clip to another sample rate through a windowed-sinc low-pass at the lower of the two
// Nyquist limits, so nothing above it folds back as a whistle. A looping clip is filtered as the
// endless loop it is (its end runs into its start), so the seam stays seamless; its length is
// rounded to whole samples at the new rate. Throws std::invalid_argument for a rate <= 0.
AudioBuffer resample(const AudioBuffer& in, int rate);

}  // namespace synth
