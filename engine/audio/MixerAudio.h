#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// The sound card through SDL_mixer. Every source and every effect gets a mixer channel of its own;
// an effect only ever takes a free channel (more are made when all are busy), so it never cuts off
// music or another effect. A long clip (music) played by a source is streamed: decoded from its
// file as it plays, on SDL_mixer's one music stream. Short clips are decoded once, into the
// device's own sample format, and kept.
class MixerAudio : public AudioBackend {
 public:
  // Null (with a log line) when SDL cannot open a sound device.
  static std::unique_ptr<MixerAudio> open();
  ~MixerAudio() override;

  const char* name() const override { return "sdl_mixer"; }
  void startSource(int source, const AudioClip& clip, bool loop, float volume, bool mute) override;
  void stopSource(int source) override;
  void setSourceVolume(int source, float volume, bool mute) override;
  void playOneShot(const AudioClip& clip, float volume, std::optional<Vec2> point) override;
  void setListenerVolume(float volume) override;

  // For tests and diagnostics.
  int channelCount() const { return static_cast<int>(owner_.size()); }
  int playingChannels() const;
  // The channel a source plays on, or -1 when it is not playing on a channel.
  int channelOf(int source) const;
  // True while the source plays its clip from the music stream.
  bool streams(int source) const;
  // Bytes of decoded clips held in memory.
  size_t cachedBytes() const { return cachedBytes_; }

  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 256;
  // Decoded clips beyond this many bytes are dropped once nothing plays them.
  static constexpr size_t kCacheBytes = 96u << 20;
  // Clips at least this long are streamed when a source plays them and the stream is free.
  static constexpr double kStreamSeconds = 8.0;

 private:
  MixerAudio() = default;
  Mix_Chunk* chunkFor(const AudioClip& clip);
  void dropIdleChunks();
  // A free channel, growing the channel count when every channel is busy; -1 at the limit.
  int freeChannel();
  int start(Mix_Chunk* chunk, bool loop, float volume, int owner);
  bool startStream(int source, const AudioClip& clip, bool loop, float volume);
  void stopStream();
  void applyStreamVolume();

  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<std::string> unreadable_;  // clips SDL_mixer refused, reported once
  size_t cachedBytes_ = 0;
  std::vector<int> owner_;  // source id per channel; 0 for an effect or nobody
  std::unordered_map<int, int> sourceChannel_;
  // The music stream: the clip it has open, the source playing it (0: none) and its volume.
  Mix_Music* stream_ = nullptr;
  std::string streamClip_;
  int streamSource_ = 0;
  float streamVolume_ = 1;
  float listenerVolume_ = 1;
};

}  // namespace eng
