#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEvent.h"

namespace eng {

// A backend that plays nothing and lists every call, for tests of what the game asks to hear.
// Calls with a missing clip are listed too (marked `missing`), so game logic can be tested
// without the rendered clip files.
class RecordingAudio : public AudioBackend {
 public:
  const char* name() const override { return "recording"; }
  void startSource(int source, const AudioClip& clip, bool loop, float volume, bool mute) override;
  void stopSource(int source) override;
  void setSourceVolume(int source, float volume, bool mute) override;
  void playOneShot(const AudioClip& clip, float volume, std::optional<Vec2> point) override;
  void setListenerVolume(float volume) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

  std::vector<AudioEvent> eventsOf(AudioEvent::Kind kind) const;
  // Names of the clips started, by sources and as one-shots, in call order.
  std::vector<std::string> clipsStarted() const;
  std::vector<std::string> sourceStarts(int source) const;
  std::vector<std::string> oneShots() const;
  // The clip a source is playing now ("" once stopped or never started). Knows nothing of the
  // clip's end: a source that is not looped still reads as playing here.
  std::string currentClip(int source) const;
  float listenerVolume() const { return listenerVolume_; }
  // Every event, one per line.
  std::string describe() const;

 private:
  std::vector<AudioEvent> events_;
  std::unordered_map<int, std::string> current_;
  float listenerVolume_ = 1;
  AudioEvent& add(AudioEvent::Kind kind);
};

}  // namespace eng
