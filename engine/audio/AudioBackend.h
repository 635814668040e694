#pragma once
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace eng {

// Where the device's calls end up: the sound card, nothing, or a list for tests. A source is known
// by its id; volumes are 0..1, before the listener volume is applied.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  // Starts the source's clip from its beginning, replacing whatever that source played.
  virtual void startSource(int source, const AudioClip& clip, bool loop, float volume, bool mute) = 0;
  virtual void stopSource(int source) = 0;
  virtual void setSourceVolume(int source, float volume, bool mute) = 0;
  // A fire-and-forget effect on a channel of its own; `point` is set for an effect placed in the world.
  virtual void playOneShot(const AudioClip& clip, float volume, std::optional<Vec2> point) = 0;
  virtual void setListenerVolume(float volume) = 0;
};

}  // namespace eng
