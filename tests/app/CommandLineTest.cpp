/*
 * Starts the game binary with one command line after another and checks what a caller sees: exit
 * code, printed text and saved picture. The output searched holds both streams, so a message
 * counts whichever stream it went to. Exit code 2 marks a refused command line, 1 a screenshot
 * that could not be written. The screenshot tests load the PNG back to check its size or pixels.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/app/GameProcess.h"

namespace {

TEST(CommandLine, HeadlessRunOfAnEmptySceneExitsCleanly) {
  EXPECT_EQ(runGame("--headless --frames 30 --seed 3").code, 0);
}

TEST(CommandLine, HelpAndVersionAnswerAndExitZero) {
  GameRun help = runGame("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  GameRun version = runGame("--version");
  EXPECT_EQ(version.code, 0);
  // With start 0, rfind can match only at the very beginning, so this is a prefix test.
  EXPECT_EQ(version.out.rfind("hoplands ", 0), 0u);
}

TEST(CommandLine, UnknownOrMalformedOptionsGiveUsageAndExitTwo) {
  // A shell splits each string at its spaces: "--frames many" reaches the game as an option and a
  // separate value.
  for (const char* bad :
       {"--no-such-option", "--frames", "--frames many", "--seed -x", "stray", "--window 800",
        "--window 0x600", "--window 800x-1", "--window axb", "--window 9000x600", "--window 600x100000",
        "--fps -1", "--fps 60.5", "--screenshot", "--headless --frames 0 --screenshot x.png"}) {
    GameRun r = runGame(bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.out.find("usage: hoplands"), std::string::npos) << bad;
  }
}

TEST(CommandLine, HeadlessScreenshotWritesTheCanvasAfterTheLastFrame) {
  const std::string path = ::testing::TempDir() + "cl_shot_" + std::to_string(getpid()) + ".png";
  // A picture left over at this path would otherwise pass for the new one.
  std::remove(path.c_str());
  GameRun r = runGame("--headless --frames 3 --screenshot " + path);
  EXPECT_EQ(r.code, 0) << r.out;
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_TRUE(s) << "no picture at " << path;
  EXPECT_EQ(s->w, 774);
  EXPECT_EQ(s->h, 448);
  SDL_FreeSurface(s);
  std::remove(path.c_str());
}

// With a window size, a headless run letterboxes the view into a window of that size, and the
// screenshot is the whole window as a player would see it.
TEST(CommandLine, HeadlessScreenshotWithAWindowSizeShowsTheLetterboxedWindow) {
  const std::string path = ::testing::TempDir() + "cl_window_" + std::to_string(getpid()) + ".png";
  std::remove(path.c_str());
  GameRun r = runGame("--headless --window 800x600 --frames 3 --screenshot " + path);
  EXPECT_EQ(r.code, 0) << r.out;
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_TRUE(raw) << "no picture at " << path;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, 800);
  EXPECT_EQ(s->h, 600);
  // RGBA32 stores red, green, blue, alpha in that byte order on every machine. The sum leaves
  // alpha out, so opaque black gives 0.
  auto rgb = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
    return p[0] + p[1] + p[2];
  };
  // 800 x 600 holds the 19:11 view 800 x 463, with bars of 68 and 69 rows above and below.
  EXPECT_EQ(rgb(400, 67), 0) << "the top bar is black";
  // With 68 rows above, the view covers rows 68 to 530; with 69 above, rows 69 to 531. Rows 67 and
  // 532 lie in the bars either way.
  EXPECT_EQ(rgb(400, 532), 0) << "the bottom bar is black";
  EXPECT_GT(rgb(400, 300), 0) << "the view shows the game";
  SDL_FreeSurface(s);
  std::remove(path.c_str());
}

TEST(CommandLine, UnwritableScreenshotPathFailsWithExitOne) {
  GameRun r = runGame("--headless --frames 1 --screenshot /nonexistent-dir/x.png");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("cannot write the screenshot"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST(CommandLine, ScriptTraceAndDumpOptionsAreListedAndNeedAFile) {
  const GameRun help = runGame("--help");
  for (const char* option : {"--script FILE", "--trace FILE.csv", "--dump-state FILE.json"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  // The shell turns '' into an empty argument, so the last case passes a value, but an empty one.
  for (const char* bad : {"--script", "--trace", "--dump-state", "--script ''"}) {
    const GameRun r = runGame(bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.out.find("usage: hoplands"), std::string::npos) << bad;
  }
}

}  // namespace
