#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace eng {

class RecordingAudio;

// The one sound output of the process and its clip cache. It starts silent; the app driver picks
// the sound card (useMixer) or stays silent for headless runs, and tests pick the recording.
// Main thread only. Pick the backend before anything plays: sources playing on the old backend are
// not carried over.
class AudioDevice {
 public:
  static AudioDevice& instance();

  // Opens the sound card through SDL_mixer. Without one, stays silent, logs why, returns false.
  bool useMixer();
  void useSilent();
  // Replaces the backend by a fresh recording and returns it (owned by the device).
  RecordingAudio& useRecording();
  AudioBackend& backend() { return *backend_; }
  const char* backendName() const { return backend_->name(); }

  // Folder of the clip files: <folder>/<name>.ogg, or <name>.wav where there is no Ogg. Changing it
  // forgets the clips loaded so far.
  void setClipFolder(const std::string& folder);
  const std::string& clipFolder() const { return folder_; }
  // The clip of that name, loaded once and then shared. A missing or unreadable file, or a name
  // that is not a plain file name, gives a silent clip (length 0) and one log line per name.
  AudioClip loadClip(const std::string& name);

  // Effects that overlap freely and never interrupt a playing source.
  void playOneShot(const AudioClip& clip, float volume = 1);
  void playClipAtPoint(const AudioClip& clip, Vec2 point, float volume = 1);

  // Global volume applied on top of every source and effect, 0..1.
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  // Ids for MusicSource; never reused within a run.
  int newSourceId() { return ++lastSourceId_; }

 private:
  AudioDevice();
  ~AudioDevice();
  void setBackend(std::unique_ptr<AudioBackend> b);
  std::shared_ptr<const AudioClipData> readClip(const std::string& name) const;

  std::unique_ptr<AudioBackend> backend_;
  std::string folder_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClipData>> clips_;
  float listenerVolume_ = 1;
  int lastSourceId_ = 0;
};

}  // namespace eng
