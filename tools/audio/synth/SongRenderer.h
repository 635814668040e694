#pragma once
#include "AudioBuffer.h"
#include "Song.h"

namespace synth {

// Plays a parsed song into a buffer. A looping song is rendered twice in a row and the second
// pass is kept: its start already holds the releases and echoes of the song's end, exactly as a
// player looping the clip would sound, so the seam is continuous.
class SongRenderer {
 public:
  static AudioBuffer render(const Song& song, int sampleRate = kSampleRate);
  // The loop (or one-shot) as mixed, before levelling: for comparing the channels of a song.
  static AudioBuffer renderUnlevelled(const Song& song, int sampleRate = kSampleRate);
};

}  // namespace synth
