#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// The sound card through SDL_mixer. Every source and every effect gets a mixer channel of its own;
// an effect only ever takes a free channel (more are made when all are busy), so it never cuts off
// music or another effect.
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
  // The channel a source plays on, or -1 when it is not playing.
  int channelOf(int source) const;

  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 256;
  // Decoded clips beyond this many bytes are dropped once nothing plays them.
  static constexpr size_t kCacheBytes = 96u << 20;

 private:
  MixerAudio() = default;
  Mix_Chunk* chunkFor(const AudioClip& clip);
  void dropIdleChunks();
  // A free channel, growing the channel count when every channel is busy; -1 at the limit.
  int freeChannel();
  int start(Mix_Chunk* chunk, bool loop, float volume, int owner);

  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<std::string> unreadable_;  // clips SDL_mixer refused, reported once
  size_t cachedBytes_ = 0;
  std::vector<int> owner_;  // source id per channel; 0 for an effect or nobody
  std::unordered_map<int, int> sourceChannel_;
};

}  // namespace eng
