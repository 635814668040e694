#pragma once
#include <memory>
#include <string>

namespace eng {

// What the device knows about one clip file. Filled once, when the clip is first asked for.
struct AudioClipData {
  std::string name;
  std::string path;
  double length = 0;  // seconds; 0 when the file is missing or unreadable
  int sampleRate = 0;
  int channels = 0;
  bool loaded = false;  // the file exists and is a readable Ogg Vorbis or WAV file
};

// A handle to a clip, cheap to copy. Handles compare by clip name, so two loads of the same clip
// are the same clip. An empty handle (no name) plays nothing and says nothing; a handle whose file
// is missing plays nothing either (the device logged it once when it was loaded).
class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {}

  const std::string& name() const { return data_ ? data_->name : emptyName(); }
  double length() const { return data_ ? data_->length : 0.0; }
  bool empty() const { return name().empty(); }
  bool loaded() const { return data_ && data_->loaded; }
  const AudioClipData* data() const { return data_.get(); }

  bool operator==(const AudioClip& o) const { return name() == o.name(); }

 private:
  std::shared_ptr<const AudioClipData> data_;
  static const std::string& emptyName() {
    static const std::string none;
    return none;
  }
};

}  // namespace eng
