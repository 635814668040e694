#pragma once
#include "engine/audio/AudioBackend.h"

namespace eng {

// No sound at all: headless runs, and machines without a sound device.
class SilentAudio : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  void startSource(int, const AudioClip&, bool, float, bool) override {}
  void stopSource(int) override {}
  void setSourceVolume(int, float, bool) override {}
  void playOneShot(const AudioClip&, float, std::optional<Vec2>) override {}
  void setListenerVolume(float) override {}
};

}  // namespace eng
