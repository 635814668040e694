/*
 * Starts and stops one clip on the device's current backend and works out its playback state from
 * the unscaled clock, without asking the backend. play() stores the start time, and isPlaying()
 * and time() derive their answers from it. started_ guards stop(), so the destructor, OnDisable()
 * and OnDestroy() can each call it without sending a second stopSource.
 */
#include "engine/audio/MusicSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace eng {

MusicSource::MusicSource() : id_(AudioDevice::instance().newSourceId()) {}

MusicSource::~MusicSource() { stop(); }

void MusicSource::setClip(const AudioClip& clip) {
  if (clip == clip_) return;
  stop();
  clip_ = clip;
}

void MusicSource::play() {
  if (clip_.empty()) return;
  started_ = true;
  startedAt_ = Time::unscaledTime();
  AudioDevice::instance().backend().startSource(id_, clip_, loop_, volume_, mute_);
}

void MusicSource::stop() {
  if (!started_) return;
  started_ = false;
  AudioDevice::instance().backend().stopSource(id_);
}

double MusicSource::elapsed() const { return Time::unscaledTime() - startedAt_; }

bool MusicSource::isPlaying() const {
  if (!started_ || !clip_.loaded()) return false;
  return loop_ || elapsed() < clip_.length();
}

double MusicSource::time() const {
  if (!isPlaying()) return 0;
  const double t = elapsed();
  // A looped 10 s clip started 23 s ago answers 3; the length test keeps fmod from a zero divisor.
  return loop_ && clip_.length() > 0 ? std::fmod(t, clip_.length()) : t;
}

void MusicSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioDevice::instance().backend().setSourceVolume(id_, volume_, mute_);
}

void MusicSource::setMute(bool on) {
  mute_ = on;
  AudioDevice::instance().backend().setSourceVolume(id_, volume_, mute_);
}

void MusicSource::OnDisable() { stop(); }

void MusicSource::OnDestroy() { stop(); }

}  // namespace eng
