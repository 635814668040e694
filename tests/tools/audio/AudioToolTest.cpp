// The command-line tool as the build runs it: render a folder of sources into the shipped Oggs, or
// into WAVs for listening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "synth/OggFile.h"
#include "synth/WavFile.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, with sources under "src", results in "out" and the tool's
// messages in "log.txt". A test writes its sources with source(), calls renderAudio(), then looks
// at the files and at output_.
class AudioTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests apart when they run at the same time. The folder is
    // emptied first, in case an earlier run stopped before TearDown.
    root_ = fs::temp_directory_path() /
            ("hoplands_audio_tool_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "src" / "sfx");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The folder in the relative path must already exist, because a file stream does not create it.
  // SetUp makes "sfx"; tests with music make that folder themselves.
  void source(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / "src" / relative) << text;
  }

  // Runs the tool on the test's folder; returns its exit status and keeps its output.
  int renderAudio(const std::string& command = "--render-audio", const std::string& options = "") {
    // Paths are quoted so that spaces survive the shell, while options stay unquoted so that it
    // splits them into separate arguments. "2>&1" follows the redirection to the log, so error
    // messages land there too.
    const std::string cmd = std::string("\"") + HOPLANDS_AUDIO_TOOL + "\" " + command + " \"" +
                            (root_ / "out").string() + "\" --src \"" + (root_ / "src").string() + "\" " +
                            options + " > \"" + (root_ / "log.txt").string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream log(root_ / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    output_ = text.str();
    // std::system returns a wait status, not the exit code itself. A tool killed by a signal gives
    // -1, which matches none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root_;
  std::string output_;
};

// A short audible blip that serves as the good clip next to the faulty ones.
const char* kBlip = "wave square\nfreq 880\nenv 0.001 0.02 0.5 0.05 0.05\n";

}  // namespace

TEST_F(AudioTool, WritesAWavPerSourceNamedAfterIt) {
  source("sfx/blipClip.sfx", kBlip);
  fs::create_directories(root_ / "src" / "music");
  source("music/TinyMusic.song",
         "instrument i\n  wave triangle\nend\nchannel a i\npattern p\n  C4:8 G4:8 |\nend\nsection s "
         "a=p\norder s\n");
  source("clips.txt", "Owner.blipClip blipClip\nOwner.TinyMusic TinyMusic\n");
  ASSERT_EQ(renderAudio(), 0) << output_;
  // Looping follows from the kind of source: a .song loops, an .sfx plays once.
  EXPECT_TRUE(synth::WavFile::read(root_ / "out" / "TinyMusic.wav").looping);
  EXPECT_FALSE(synth::WavFile::read(root_ / "out" / "blipClip.wav").looping);
  EXPECT_TRUE(fs::exists(root_ / "out" / "clips.txt"));
  EXPECT_NE(output_.find("blipClip"), std::string::npos);
  EXPECT_NE(output_.find("peak"), std::string::npos) << "the report lists every clip's level";
}

TEST_F(AudioTool, ShipsAnOggPerSourceAndJudgesTheDecodedSound) {
  source("sfx/blipClip.sfx", kBlip);
  // Volume 0 makes a valid source with no sound. Rendering it succeeds, so the word "silent" in
  // the report has to come from judging the result.
  source("sfx/hushClip.sfx", "wave square\nfreq 880\nvolume 0\nenv 0.001 0.02 0.5 0.05 0.05\n");
  fs::create_directories(root_ / "src" / "music");
  source("music/TinyMusic.song",
         "instrument i\n  wave triangle\nend\nchannel a i\npattern p\n  C4:8 G4:8 |\nend\nsection s "
         "a=p\norder s\n");
  ASSERT_EQ(renderAudio("--ship-audio"), 0) << output_;
  const synth::AudioBuffer music = synth::OggFile::read(root_ / "out" / "TinyMusic.ogg");
  EXPECT_TRUE(music.looping);
  EXPECT_GT(music.size(), 0u);
  EXPECT_FALSE(synth::OggFile::read(root_ / "out" / "blipClip.ogg").looping);
  EXPECT_FALSE(fs::exists(root_ / "out" / "blipClip.wav")) << "only the Oggs are shipped";
  EXPECT_NE(output_.find("silent"), std::string::npos) << "the decoded clips are judged: " << output_;
}

TEST_F(AudioTool, AMalformedSourceFailsTheBuildNamingFileAndLine) {
  source("sfx/blipClip.sfx", kBlip);
  source("sfx/brokenClip.sfx", "wave square\nfreq loud\n");
  // Exit status 1 stands for a fault in the sources; options that are out of range give 2, as
  // tested at the end.
  EXPECT_EQ(renderAudio(), 1);
  EXPECT_NE(output_.find("brokenClip.sfx, line 2: 'freq': 'loud' is not a number"), std::string::npos)
      << output_;
  EXPECT_TRUE(fs::exists(root_ / "out" / "blipClip.wav")) << "the good clips are still written";
}

TEST_F(AudioTool, SoundProblemsAndMissingClipsAreReportedWithoutFailingTheBuild) {
  source("sfx/blipClip.sfx", kBlip);
  source("sfx/hushClip.sfx", "wave square\nfreq 880\nvolume 0\nenv 0.001 0.02 0.5 0.05 0.05\n");
  // The list names "goneClip", for which no source is written. Like the silent clip, this is
  // reported while the exit status stays 0.
  source("clips.txt", "Owner.blipClip blipClip\nOwner.goneClip goneClip\n");
  EXPECT_EQ(renderAudio(), 0) << output_;
  EXPECT_NE(output_.find("silent"), std::string::npos) << output_;
  EXPECT_NE(output_.find("names clip 'goneClip', which has no .sfx or .song source"), std::string::npos)
      << output_;
}

TEST_F(AudioTool, TwoSourcesForOneClipAreRefused) {
  source("sfx/blipClip.sfx", kBlip);
  // The output name drops folder and extension, so "sfx/blipClip.sfx" and "blipClip.song" would
  // both write the clip "blipClip".
  source("blipClip.song",
         "instrument i\nend\nchannel a i\npattern p\n  C4:16\nend\nsection s a=p\norder s\n");
  EXPECT_EQ(renderAudio(), 1);
  EXPECT_NE(output_.find("two sources for clip blipClip"), std::string::npos) << output_;
}

// The web build's smaller set: the same clips at a lower rate and quality, still whole loops.
TEST_F(AudioTool, ShipsASmallerSetAtTheRateAndQualityAskedFor) {
  source("sfx/blipClip.sfx", kBlip);
  fs::create_directories(root_ / "src" / "music");
  source("music/TinyMusic.song",
         "instrument i\n  wave saw\nend\nchannel a i\npattern p\n  C4:8 G4:8 E5:8 C6:8 |\nend\nsection s "
         "a=p\norder s\n");
  ASSERT_EQ(renderAudio("--ship-audio"), 0) << output_;
  // Size and sound are taken before the second run, which writes to the same file name in the same
  // folder.
  const auto fullSize = fs::file_size(root_ / "out" / "TinyMusic.ogg");
  const synth::AudioBuffer full = synth::OggFile::read(root_ / "out" / "TinyMusic.ogg");
  ASSERT_EQ(renderAudio("--ship-audio", "--rate 22050 --quality 0.1"), 0) << output_;
  const synth::AudioBuffer small = synth::OggFile::read(root_ / "out" / "TinyMusic.ogg");
  EXPECT_EQ(small.sampleRate, 22050);
  EXPECT_TRUE(small.looping);
  // The tolerance is one sample at the lower rate. A loop that changed length by more would drift
  // from the full-rate version with each repeat.
  EXPECT_NEAR(small.seconds(), full.seconds(), 1.0 / 22050) << "the loop keeps its length";
  // Fewer samples and a lower quality together must at least halve the file.
  EXPECT_LT(fs::file_size(root_ / "out" / "TinyMusic.ogg") * 2, fullSize);
  EXPECT_EQ(synth::OggFile::read(root_ / "out" / "blipClip.ogg").sampleRate, 22050);
  EXPECT_EQ(output_.find("BAD"), std::string::npos) << output_;
}

TEST_F(AudioTool, RefusesARateOrQualityOutOfRange) {
  source("sfx/blipClip.sfx", kBlip);
  // "22k" must be refused as a whole rather than read as 22, and a final "--quality" has no value
  // to read.
  for (const char* options : {"--rate 0", "--rate 22k", "--quality 2", "--quality -1", "--quality"}) {
    SCOPED_TRACE(options);
    // Each round uses the same folder, so a file written for one bad option would also fail the
    // rounds after it; the trace names the option being tried.
    EXPECT_EQ(renderAudio("--ship-audio", options), 2) << output_;
    EXPECT_FALSE(fs::exists(root_ / "out" / "blipClip.ogg")) << "nothing is written";
  }
}
