#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

struct RunResult {
  int code;
  std::string out;
};

RunResult runGame(const std::string& args) {
  const std::string cmd = std::string(HOPLANDS_BINARY) + " " + args + " 2>&1";
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) r.out += buf;
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(CommandLine, HeadlessRunOfAnEmptySceneExitsCleanly) {
  EXPECT_EQ(runGame("--headless --frames 30 --seed 3").code, 0);
}

TEST(CommandLine, HelpAndVersionAnswerAndExitZero) {
  RunResult help = runGame("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  RunResult version = runGame("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("hoplands ", 0), 0u);
}

TEST(CommandLine, UnknownOrMalformedOptionsGiveUsageAndExitTwo) {
  for (const char* bad : {"--no-such-option", "--frames", "--frames many", "--seed -x", "stray",
                          "--window 800", "--window 0x600", "--window 800x-1", "--window axb", "--fps -1",
                          "--fps 60.5", "--screenshot", "--headless --frames 0 --screenshot x.png"}) {
    RunResult r = runGame(bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.out.find("usage: hoplands"), std::string::npos) << bad;
  }
}

TEST(CommandLine, HeadlessScreenshotWritesTheCanvasAfterTheLastFrame) {
  const std::string path = ::testing::TempDir() + "cl_shot_" + std::to_string(getpid()) + ".png";
  std::remove(path.c_str());
  RunResult r = runGame("--headless --frames 3 --screenshot " + path);
  EXPECT_EQ(r.code, 0) << r.out;
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_TRUE(s) << "no picture at " << path;
  EXPECT_EQ(s->w, 774);
  EXPECT_EQ(s->h, 448);
  SDL_FreeSurface(s);
  std::remove(path.c_str());
}

TEST(CommandLine, UnwritableScreenshotPathFailsWithExitOne) {
  RunResult r = runGame("--headless --frames 1 --screenshot /nonexistent-dir/x.png");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("cannot write the screenshot"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST(CommandLine, ScriptTraceAndDumpOptionsAreListedAndNeedAFile) {
  const RunResult help = runGame("--help");
  for (const char* option : {"--script FILE", "--trace FILE.csv", "--dump-state FILE.json"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  for (const char* bad : {"--script", "--trace", "--dump-state", "--script ''"}) {
    const RunResult r = runGame(bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.out.find("usage: hoplands"), std::string::npos) << bad;
  }
}

}  // namespace
