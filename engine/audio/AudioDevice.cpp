#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Clip names come from data files and the command line; they must stay inside the clip folder.
bool isPlainName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; });
}

}  // namespace

AudioDevice& AudioDevice::instance() {
  static AudioDevice device;
  return device;
}

AudioDevice::AudioDevice() : backend_(std::make_unique<SilentAudio>()) {}

AudioDevice::~AudioDevice() = default;

void AudioDevice::setBackend(std::unique_ptr<AudioBackend> b) {
  backend_.reset();  // the old one lets go of the sound card before a new one takes it
  backend_ = std::move(b);
  backend_->setListenerVolume(listenerVolume_);
}

bool AudioDevice::useMixer() {
  auto mixer = MixerAudio::open();
  if (!mixer) {
    useSilent();
    return false;
  }
  setBackend(std::move(mixer));
  return true;
}

void AudioDevice::useSilent() { setBackend(std::make_unique<SilentAudio>()); }

RecordingAudio& AudioDevice::useRecording() {
  auto rec = std::make_unique<RecordingAudio>();
  RecordingAudio& ref = *rec;
  setBackend(std::move(rec));
  ref.clear();  // the listener volume handed over at the switch is state, not a call under test
  return ref;
}

void AudioDevice::setClipFolder(const std::string& folder) {
  folder_ = folder;
  clips_.clear();
}

namespace {

// The clip's file: the shipped Ogg Vorbis, or a WAV (audition renders, test clips).
bool describeClip(const std::string& base, AudioClipData& data, std::string& error) {
  OggInfo ogg;
  if (OggInfo::read(base + ".ogg", ogg, error)) {
    data.path = base + ".ogg";
    data.length = ogg.seconds;
    data.sampleRate = ogg.sampleRate;
    data.channels = ogg.channels;
    return true;
  }
  const std::string oggError = error;
  WavInfo wav;
  if (WavInfo::read(base + ".wav", wav, error)) {
    data.path = base + ".wav";
    data.length = wav.seconds;
    data.sampleRate = wav.sampleRate;
    data.channels = wav.channels;
    return true;
  }
  // Name the file that is there; with neither, the one the game ships.
  if (oggError != "no such file" || error == "no such file") {
    data.path = base + ".ogg";
    error = oggError;
  } else {
    data.path = base + ".wav";
  }
  return false;
}

}  // namespace

std::shared_ptr<const AudioClipData> AudioDevice::readClip(const std::string& name) const {
  auto data = std::make_shared<AudioClipData>();
  data->name = name;
  if (!isPlainName(name)) {
    logLine("audio: \"" + name + "\" is not a clip name; it stays silent");
    return data;
  }
  std::string error;
  if (!describeClip((folder_.empty() ? std::string(".") : folder_) + "/" + name, *data, error)) {
    logLine("audio: clip " + name + " (" + data->path + "): " + error + "; it stays silent");
    return data;
  }
  data->loaded = true;
  return data;
}

AudioClip AudioDevice::loadClip(const std::string& name) {
  if (name.empty()) return AudioClip();
  auto it = clips_.find(name);
  if (it == clips_.end()) it = clips_.emplace(name, readClip(name)).first;
  return AudioClip(it->second);
}

void AudioDevice::playOneShot(const AudioClip& clip, float volume) {
  if (clip.empty()) return;
  backend_->playOneShot(clip, std::clamp(volume, 0.0f, 1.0f), std::nullopt);
}

void AudioDevice::playClipAtPoint(const AudioClip& clip, Vec2 point, float volume) {
  if (clip.empty()) return;
  backend_->playOneShot(clip, std::clamp(volume, 0.0f, 1.0f), point);
}

void AudioDevice::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setListenerVolume(listenerVolume_);
}

}  // namespace eng
