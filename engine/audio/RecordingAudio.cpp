/*
 * Turns each backend call into an AudioEvent stamped with the unscaled time, so that a test can
 * ask afterwards what was requested. The calls also keep two pieces of live state, the clip per
 * source and the listener volume, which clear() leaves alone. The list queries filter the events
 * in call order and return copies.
 */
#include "engine/audio/RecordingAudio.h"

#include "engine/core/Time.h"

namespace eng {

// The returned reference points into events_, so finish filling it before the next add(), which
// may move the vector's storage.
AudioEvent& RecordingAudio::add(AudioEvent::Kind kind) {
  AudioEvent& e = events_.emplace_back();
  e.kind = kind;
  e.time = Time::unscaledTime();
  return e;
}

void RecordingAudio::startSource(int source, const AudioClip& clip, bool loop, float volume, bool mute) {
  AudioEvent& e = add(AudioEvent::Kind::SourceStart);
  e.source = source;
  e.clip = clip.name();
  e.missing = !clip.loaded();
  e.loop = loop;
  e.volume = volume;
  e.mute = mute;
  // A restart overwrites the entry, so currentClip() gives the latest start, even when that clip
  // was not loaded.
  current_[source] = clip.name();
}

void RecordingAudio::stopSource(int source) {
  // Listed even for a source that never started; erasing an absent key then does nothing.
  add(AudioEvent::Kind::SourceStop).source = source;
  current_.erase(source);
}

void RecordingAudio::setSourceVolume(int source, float volume, bool mute) {
  AudioEvent& e = add(AudioEvent::Kind::SourceVolume);
  e.source = source;
  e.volume = volume;
  e.mute = mute;
}

void RecordingAudio::playOneShot(const AudioClip& clip, float volume, std::optional<Vec2> point) {
  AudioEvent& e = add(AudioEvent::Kind::OneShot);
  e.clip = clip.name();
  e.missing = !clip.loaded();
  e.volume = volume;
  // Without a point, e.point keeps its default, so readers must check atPoint first.
  e.atPoint = point.has_value();
  if (point) e.point = *point;
}

void RecordingAudio::setListenerVolume(float volume) {
  add(AudioEvent::Kind::ListenerVolume).volume = volume;
  listenerVolume_ = volume;
}

std::vector<AudioEvent> RecordingAudio::eventsOf(AudioEvent::Kind kind) const {
  std::vector<AudioEvent> out;
  for (auto& e : events_)
    if (e.kind == kind) out.push_back(e);
  return out;
}

std::vector<std::string> RecordingAudio::clipsStarted() const {
  std::vector<std::string> out;
  for (auto& e : events_)
    if (e.kind == AudioEvent::Kind::SourceStart || e.kind == AudioEvent::Kind::OneShot) out.push_back(e.clip);
  return out;
}

std::vector<std::string> RecordingAudio::sourceStarts(int source) const {
  std::vector<std::string> out;
  for (auto& e : events_)
    if (e.kind == AudioEvent::Kind::SourceStart && e.source == source) out.push_back(e.clip);
  return out;
}

std::vector<std::string> RecordingAudio::oneShots() const {
  std::vector<std::string> out;
  for (auto& e : events_)
    if (e.kind == AudioEvent::Kind::OneShot) out.push_back(e.clip);
  return out;
}

std::string RecordingAudio::currentClip(int source) const {
  auto it = current_.find(source);
  return it == current_.end() ? std::string() : it->second;
}

std::string RecordingAudio::describe() const {
  std::string s;
  for (auto& e : events_) s += e.describe() + "\n";
  return s;
}

}  // namespace eng
