#pragma once
#include <vector>

#include "AudioBuffer.h"
#include "SfxDefinition.h"

namespace synth {

// Renders effects from their parameter sets.
class SfxSynth {
 public:
  // One layer on its own, starting at its first sample (its `delay` is not applied), unnormalised.
  static std::vector<float> renderLayer(const SfxLayer& layer, int sampleRate = kSampleRate);
  // The whole effect: layers at their delays, echo, peak normalisation, faded tail.
  static AudioBuffer render(const SfxDefinition& definition, int sampleRate = kSampleRate);
};

}  // namespace synth
