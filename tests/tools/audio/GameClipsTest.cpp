// The game's own clips: every clip the game names has a source, renders, is neither silent nor
// clipped, and the music loops without a click; the build put each one beside the game as Ogg
// Vorbis, and what the game decodes from it still passes the same checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "AudioTestUtil.h"
#include "synth/ClipCheck.h"
#include "synth/ClipLibrary.h"
#include "synth/ClipMapping.h"
#include "synth/OggFile.h"

using namespace synth;
namespace fs = std::filesystem;

namespace {

const fs::path kSources = HOPLANDS_AUDIO_SOURCES;
const fs::path kBuilt = HOPLANDS_AUDIO_BUILT;

// Every looping track but the star's, which is short on purpose.
const std::set<std::string> kPlaceTracks = {"MenuMusic",        "MainMusic",  "CastleMusic", "CloudsMusic",
                                            "UndergroundMusic", "WaterMusic", "BossMusic"};

ClipMapping mapping() { return ClipMapping::load(kSources / "clips.txt"); }

std::set<std::string> namedClips() {
  std::set<std::string> names;
  const ClipMapping m = mapping();
  for (const auto& e : m.entries()) names.insert(e.clip);
  return names;
}

const ClipLibrary& library() {
  static const ClipLibrary lib(kSources);
  return lib;
}

bool isSong(const std::string& name) {
  const ClipSource* src = library().find(name);
  return src != nullptr && src->type == ClipSource::Type::Song;
}

// Renders a clip on first use; each test program renders only what its tests look at.
const AudioBuffer* clipNamed(const std::string& name) {
  static std::map<std::string, AudioBuffer> cache;
  const ClipLibrary& lib = library();
  auto it = cache.find(name);
  if (it == cache.end()) {
    const ClipSource* src = lib.find(name);
    if (src == nullptr) return nullptr;
    it = cache.emplace(name, ClipLibrary::render(*src)).first;
  }
  return &it->second;
}

// The clip as the game ships it, decoded; null when the build did not write it.
const AudioBuffer* shippedNamed(const std::string& name) {
  static std::map<std::string, AudioBuffer> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    const fs::path ogg = kBuilt / (name + ".ogg");
    if (!fs::exists(ogg)) return nullptr;
    it = cache.emplace(name, OggFile::read(ogg)).first;
  }
  return &it->second;
}

double db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

class GameClip : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(GameClips, EveryClipTheGameNamesHasASource) {
  ClipLibrary lib(kSources);
  const std::vector<std::string> missing = mapping().missingClips(lib);
  EXPECT_TRUE(missing.empty()) << missing.front();
  for (const char* track : {"MainMusic", "CastleMusic", "CloudsMusic", "UndergroundMusic", "WaterMusic",
                            "BossMusic", "StarMusic"}) {
    EXPECT_EQ(mapping().clipFor(std::string("GameMusicManager.") + track), track);
  }
  EXPECT_EQ(mapping().clipFor("MenuController.audioSource"), "MenuMusic");
  EXPECT_EQ(mapping().entries().size(), 1u + 7u + 27u + 8u)
      << "the menu's track, seven level tracks, 27 manager effects, eight clips carried by others";
}

TEST(GameClips, NoTwoClipsAreTheSameSound) {
  // A copied source passes every other check; its samples give it away.
  std::map<std::vector<float>, std::string> seen;
  for (const std::string& name : namedClips()) {
    const AudioBuffer* clip = clipNamed(name);
    if (clip == nullptr) continue;  // reported by EveryClipTheGameNamesHasASource
    auto [it, fresh] = seen.emplace(clip->samples, name);
    EXPECT_TRUE(fresh) << name << " sounds exactly like " << it->second;
  }
}

TEST(GameClips, PlaceTracksPlayAtOneLoudness) {
  // Walking into a bonus area or leaving the menu must not make the music jump louder or softer:
  // measured on what the player hears, the decoded Ogg.
  std::vector<std::string> tracks(kPlaceTracks.begin(), kPlaceTracks.end());
  tracks.push_back("StarMusic");
  for (const std::string& name : tracks) {
    const AudioBuffer* clip = shippedNamed(name);
    ASSERT_NE(clip, nullptr) << name << " was not built";
    EXPECT_NEAR(db(audiotest::rms(clip->samples, 0, clip->size())), -17.0, 1.0) << name;
  }
}

TEST(GameClips, ShippedAudioIsAFractionOfItsWavSize) {
  // Sixteen-bit mono samples are two bytes each; the shipped files must be far smaller, or the
  // build shipped the wrong thing.
  std::uintmax_t shipped = 0;
  std::uintmax_t asWav = 0;
  for (const std::string& name : namedClips()) {
    const fs::path ogg = kBuilt / (name + ".ogg");
    if (!fs::exists(ogg)) continue;  // reported by IsBuiltBesideTheGame
    shipped += fs::file_size(ogg);
    asWav += 2 * shippedNamed(name)->size();
    EXPECT_FALSE(fs::exists(kBuilt / (name + ".wav"))) << name << ".wav is shipped beside the Ogg";
  }
  ASSERT_GT(asWav, 0u);
  EXPECT_LT(shipped * 5, asWav) << shipped << " bytes shipped for " << asWav << " bytes of samples";
}

TEST_P(GameClip, RendersCleanly) {
  const std::string& name = GetParam();
  const AudioBuffer* found = clipNamed(name);
  ASSERT_NE(found, nullptr) << name << " has no source";
  const AudioBuffer& clip = *found;
  const ClipVerdict v = ClipCheck::judge(clip);
  for (const std::string& p : v.problems) ADD_FAILURE() << name << ": " << p;

  const bool music = name.size() > 5 && name.compare(name.size() - 5, 5, "Music") == 0;
  EXPECT_EQ(clip.looping, music) << name << (music ? " must loop" : " must play once");
  if (kPlaceTracks.count(name) != 0) {
    EXPECT_GE(clip.seconds(), 30.0) << name;
    EXPECT_LE(clip.seconds(), 90.0) << name;
  } else if (name == "StarMusic") {
    // Star power lasts as long as this track: a short, urgent stretch.
    EXPECT_GE(clip.seconds(), 8.0);
    EXPECT_LE(clip.seconds(), 15.0);
  } else if (isSong(name)) {
    EXPECT_GE(clip.seconds(), 1.0) << name;
    EXPECT_LE(clip.seconds(), 8.0) << name << " is too long for a jingle";
  } else {
    EXPECT_GE(clip.seconds(), 0.02) << name;
    EXPECT_LE(clip.seconds(), 3.0) << name << " is too long for an effect";
  }
}

TEST_P(GameClip, IsBuiltBesideTheGame) {
  const std::string& name = GetParam();
  const AudioBuffer* shipped = shippedNamed(name);
  ASSERT_NE(shipped, nullptr) << name << ".ogg was not built";
  const AudioBuffer& built = *shipped;
  EXPECT_TRUE(built.sampleRate == 44100 || built.sampleRate == 22050) << built.sampleRate;
  const AudioBuffer* clip = clipNamed(name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(built.looping, clip->looping) << "the loop mark is lost";
  EXPECT_EQ(built.size(), clip->size()) << name << ".ogg is stale (rebuild) or lost samples at its ends";
}

TEST_P(GameClip, ShipsCleanly) {
  // Lossy compression must not clip the peaks, open a click at the loop seam, or change the level.
  const std::string& name = GetParam();
  const AudioBuffer* shipped = shippedNamed(name);
  const AudioBuffer* clip = clipNamed(name);
  ASSERT_NE(shipped, nullptr) << name << ".ogg was not built";
  ASSERT_NE(clip, nullptr);
  const ClipStats heard = ClipCheck::measure(*shipped);
  for (const std::string& p : ClipCheck::judge(*shipped, heard).problems) ADD_FAILURE() << name << ": " << p;
  const ClipStats rendered = ClipCheck::measure(*clip);
  EXPECT_NEAR(heard.rmsDb, rendered.rmsDb, 0.5) << name;
  EXPECT_NEAR(heard.loudestDb, rendered.loudestDb, 1.0) << name;
  EXPECT_LT(heard.peakDb, -0.5) << name << " peaks too close to full scale once decoded";
  // The decoded sound follows the rendered one: what is left over is far below the clip itself.
  double diff = 0;
  for (std::size_t i = 0; i < std::min(shipped->size(), clip->size()); ++i) {
    const double d = static_cast<double>(shipped->samples[i]) - clip->samples[i];
    diff += d * d;
  }
  const double errorDb = db(std::sqrt(diff / static_cast<double>(std::max<std::size_t>(1, clip->size()))));
  EXPECT_LT(errorDb, rendered.rmsDb - 12.0) << name << ": the coding error is too loud";
}

INSTANTIATE_TEST_SUITE_P(All, GameClip, ::testing::ValuesIn([] {
                           const std::set<std::string> names = namedClips();
                           return std::vector<std::string>(names.begin(), names.end());
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& clip) { return clip.param; });
