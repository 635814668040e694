#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameProcess.h"

// --play-sound and --play-music, run as the real binary (on SDL's dummy sound driver in ctest).
namespace {

TEST(Audition, PlaysAnEffectThroughTheSoundDeviceAndExits) {
  GameRun r = runGame("--play-sound coinClip");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("sound coinClip: "), std::string::npos) << r.out;
}

TEST(Audition, HeadlessFindsAndMeasuresWithoutPlaying) {
  // A long track: without a device nothing waits for it to end.
  GameRun r = runGame("--headless --play-music MainMusic");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("music MainMusic: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(": 0.00 s"), std::string::npos) << r.out;
}

TEST(Audition, MissingOrEscapingClipNamesFailWithExitOne) {
  for (const char* args :
       {"--play-sound NoSuchClip", "--play-music ../audio/MainMusic", "--play-sound /etc/passwd"}) {
    GameRun r = runGame(args);
    EXPECT_EQ(r.code, 1) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("no playable clip"), std::string::npos) << args << "\n" << r.out;
  }
}

TEST(Audition, BadUseGivesTheUsageAndExitTwo) {
  for (const char* args : {"--play-sound", "--play-music", "--play-sound coinClip --play-music MainMusic"}) {
    GameRun r = runGame(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.out.find("usage: hoplands"), std::string::npos) << args;
  }
  EXPECT_NE(runGame("--help").out.find("--play-music NAME"), std::string::npos);
}

}  // namespace
