#pragma once
#include <string>

namespace eng {

// The shape of an Ogg Vorbis file, read from its first and last pages only (the sound stays on
// disk): the rate and channels from the stream's identification header, the length from the
// position of the last page.
struct OggInfo {
  int sampleRate = 0;
  int channels = 0;
  long long samples = 0;
  double seconds = 0;

  // False, with a reason in `error`, for a missing file or one that is not a usable Ogg Vorbis file.
  static bool read(const std::string& path, OggInfo& out, std::string& error);
  // The same for the bytes of a whole file.
  static bool parse(const std::string& bytes, OggInfo& out, std::string& error);
};

}  // namespace eng
