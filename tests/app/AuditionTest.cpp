#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

// --play-sound and --play-music, run as the real binary (on SDL's dummy sound driver in ctest).
namespace {

struct GameRun {
  int code;
  std::string out;
};

GameRun hoplands(const std::string& args) {
  const std::string cmd = std::string(HOPLANDS_BINARY) + " " + args + " 2>&1";
  GameRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) r.out += buf;
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Audition, PlaysAnEffectThroughTheSoundDeviceAndExits) {
  GameRun r = hoplands("--play-sound coinClip");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("sound coinClip: "), std::string::npos) << r.out;
}

TEST(Audition, HeadlessFindsAndMeasuresWithoutPlaying) {
  // A long track: without a device nothing waits for it to end.
  GameRun r = hoplands("--headless --play-music MainMusic");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("music MainMusic: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(": 0.00 s"), std::string::npos) << r.out;
}

TEST(Audition, MissingOrEscapingClipNamesFailWithExitOne) {
  for (const char* args :
       {"--play-sound NoSuchClip", "--play-music ../audio/MainMusic", "--play-sound /etc/passwd"}) {
    GameRun r = hoplands(args);
    EXPECT_EQ(r.code, 1) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("no playable clip"), std::string::npos) << args << "\n" << r.out;
  }
}

TEST(Audition, BadUseGivesTheUsageAndExitTwo) {
  for (const char* args : {"--play-sound", "--play-music", "--play-sound coinClip --play-music MainMusic"}) {
    GameRun r = hoplands(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.out.find("usage: hoplands"), std::string::npos) << args;
  }
  EXPECT_NE(hoplands("--help").out.find("--play-music NAME"), std::string::npos);
}

}  // namespace
