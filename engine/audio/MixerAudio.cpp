/*
 * Plays clips through SDL_mixer by two routes: a long clip started by a source tries the single
 * music stream first, and everything else, including a long clip the stream cannot take, plays as
 * a decoded chunk on a channel. Sources find their channel again through sourceChannel_, checked
 * against owner_, because channels are reused once their sound ends. Chunks are cached by clip
 * name and idle ones are dropped when the cache has grown too large.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kRate = 44100;
constexpr int kChunkSamples = 1024;

// Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    logLine(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); playing silently");
    // Balances the init above, since no object exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> m(new MixerAudio());
  // Sized by the count the mixer really allocated, as owner_ also serves as the channel count.
  m->owner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
  return m;
}

// Playback halts before the music and chunks it reads are freed, and the mixer closes before SDL's
// audio does.
MixerAudio::~MixerAudio() {
  Mix_HaltMusic();
  if (stream_) Mix_FreeMusic(stream_);
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const AudioClip& clip) {
  if (!clip.loaded()) return nullptr;
  auto it = chunks_.find(clip.name());
  if (it != chunks_.end()) return it->second;
  if (std::find(unreadable_.begin(), unreadable_.end(), clip.name()) != unreadable_.end()) return nullptr;
  // Checked before loading, so the new chunk cannot be dropped here, and the cache may exceed the
  // limit by what is loaded last.
  if (cachedBytes_ > kCacheBytes) dropIdleChunks();
  Mix_Chunk* chunk = Mix_LoadWAV(clip.data()->path.c_str());
  if (!chunk) {
    logLine("audio: clip " + clip.name() + " cannot be decoded (" + Mix_GetError() + ")");
    unreadable_.push_back(clip.name());
    return nullptr;
  }
  cachedBytes_ += chunk->alen;
  chunks_.emplace(clip.name(), chunk);
  return chunk;
}

void MixerAudio::dropIdleChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool busy = false;
    for (int ch = 0; ch < channelCount() && !busy; ++ch)
      busy = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second;
    if (busy) {
      ++it;
      continue;
    }
    cachedBytes_ -= it->second->alen;
    Mix_FreeChunk(it->second);
    it = chunks_.erase(it);
  }
}

int MixerAudio::freeChannel() {
  int ch = Mix_GroupAvailable(-1);
  if (ch >= 0 || channelCount() >= kMaxChannels) return ch;
  // Doubles up to the limit: 32, 64, 128, 256. Channels are never removed, so stored channel
  // numbers stay valid indexes into owner_.
  const int grown = Mix_AllocateChannels(std::min(kMaxChannels, channelCount() * 2));
  owner_.resize(static_cast<size_t>(grown), 0);
  return Mix_GroupAvailable(-1);
}

int MixerAudio::start(Mix_Chunk* chunk, bool loop, float volume, int owner) {
  const int ch = freeChannel();
  if (ch < 0) {
    logLine("audio: every mixer channel is busy; an effect is dropped");
    return -1;
  }
  Mix_Volume(ch, mixVolume(volume));
  // The count is of extra repeats: -1 loops forever, 0 plays once.
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
  // Overwriting the owner is what makes an earlier source's entry for this channel stale.
  owner_[static_cast<size_t>(ch)] = owner;
  return ch;
}

bool MixerAudio::startStream(int source, const AudioClip& clip, bool loop, float volume) {
  // startSource has already stopped this source, so a stream still playing belongs to another;
  // false sends the clip to a channel instead.
  if (streamSource_ != 0 && Mix_PlayingMusic()) return false;  // another source has the stream
  stopStream();
  // The open file is kept after a stop, so restarting the same clip skips reopening it.
  if (streamClip_ != clip.name()) {
    if (stream_) Mix_FreeMusic(stream_);
    streamClip_.clear();
    stream_ = Mix_LoadMUS(clip.data()->path.c_str());
    if (!stream_) {
      logLine("audio: clip " + clip.name() + " cannot be streamed (" + Mix_GetError() + ")");
      return false;
    }
    streamClip_ = clip.name();
  }
  streamVolume_ = volume;
  applyStreamVolume();
  // Unlike for channels, 1 here means play once.
  if (Mix_PlayMusic(stream_, loop ? -1 : 1) != 0) return false;
  streamSource_ = source;
  return true;
}

void MixerAudio::stopStream() {
  if (streamSource_ == 0) return;
  Mix_HaltMusic();
  streamSource_ = 0;
}

// The listener volume is the mixer's master volume, which SDL_mixer leaves off the music stream.
void MixerAudio::applyStreamVolume() { Mix_VolumeMusic(mixVolume(streamVolume_ * listenerVolume_)); }

bool MixerAudio::streams(int source) const {
  return source != 0 && streamSource_ == source && Mix_PlayingMusic();
}

void MixerAudio::startSource(int source, const AudioClip& clip, bool loop, float volume, bool mute) {
  // Must come first: it frees the stream or channel this source holds, which the new clip may then
  // take.
  stopSource(source);
  if (clip.loaded() && clip.length() >= kStreamSeconds &&
      startStream(source, clip, loop, mute ? 0.0f : volume))
    return;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  // Muting only sets the volume to zero; the clip keeps running, so unmuting picks it up at its
  // current position.
  const int ch = start(chunk, loop, mute ? 0.0f : volume, source);
  if (ch >= 0) sourceChannel_[source] = ch;
}

int MixerAudio::channelOf(int source) const {
  auto it = sourceChannel_.find(source);
  if (it == sourceChannel_.end()) return -1;
  const int ch = it->second;
  // A channel whose clip ended may already carry someone else's sound.
  if (owner_[static_cast<size_t>(ch)] != source || !Mix_Playing(ch)) return -1;
  return ch;
}

void MixerAudio::stopSource(int source) {
  if (streamSource_ == source) stopStream();
  const int ch = channelOf(source);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    owner_[static_cast<size_t>(ch)] = 0;
  }
  sourceChannel_.erase(source);
}

void MixerAudio::setSourceVolume(int source, float volume, bool mute) {
  if (streams(source)) {
    streamVolume_ = mute ? 0.0f : volume;
    applyStreamVolume();
    return;
  }
  const int ch = channelOf(source);
  if (ch >= 0) Mix_Volume(ch, mixVolume(mute ? 0.0f : volume));
}

void MixerAudio::playOneShot(const AudioClip& clip, float volume, std::optional<Vec2> /*point*/) {
  // A 2D game hears every effect placed in the world at full strength, like a non-spatial one.
  if (Mix_Chunk* chunk = chunkFor(clip)) start(chunk, false, volume, 0);
}

void MixerAudio::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_MasterVolume(mixVolume(listenerVolume_));
  // The stream needs its own update: a stream volume of 0.5 under a listener volume of 0.5 is set
  // to 32 of 128.
  applyStreamVolume();
}

int MixerAudio::playingChannels() const { return Mix_Playing(-1); }

}  // namespace eng
