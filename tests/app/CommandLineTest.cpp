#include <gtest/gtest.h>
#include <sys/wait.h>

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
  for (const char* bad : {"--no-such-option", "--frames", "--frames many", "--seed -x", "stray"}) {
    RunResult r = runGame(bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.out.find("usage: hoplands"), std::string::npos) << bad;
  }
}

}  // namespace
