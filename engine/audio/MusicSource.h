#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

// A sound source on an entity: one clip at a time, from its start, looped or once. Plays on the
// device's current backend; stops when disabled or destroyed. Playback time runs on the unscaled
// clock, as the sound card does: a paused game does not pause its music.
class MusicSource : public Component {
 public:
  MusicSource();
  ~MusicSource() override;

  const AudioClip& clip() const { return clip_; }
  // A different clip stops what this source was playing.
  void setClip(const AudioClip& clip);

  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }

  // Starts the clip from its beginning (again, if it was playing).
  void play();
  void stop();
  // Playing a clip whose file was found: looped until stopped, otherwise until its length is over.
  bool isPlaying() const;
  // Seconds into the clip (wrapping when looped); 0 when not playing.
  double time() const;

  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void setMute(bool on);

  int id() const { return id_; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  int id_;
  AudioClip clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool started_ = false;
  double startedAt_ = 0;
  double elapsed() const;
};

}  // namespace eng
