#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

struct Line {
  double seconds = 0;
  std::string scene;
};

std::vector<Line> readLog(const fs::path& path) {
  std::vector<Line> out;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream row(text);
    Line l;
    row >> l.seconds >> l.scene;
    out.push_back(l);
  }
  return out;
}

// Windowed runs here use SDL's software renderer: an accelerated one on the offscreen video driver
// loads a software GL whose own allocations the leak checker reports once SDL unloads it.
class FrameLog : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_RENDER_DRIVER", "software", 1); }
  void TearDown() override { unsetenv("SDL_RENDER_DRIVER"); }
};

TEST_F(FrameLog, AWindowedRunWritesOneIncreasingMonotonicTimePerPresentedFrame) {
  const fs::path dir = fs::temp_directory_path() / "hoplands_frame_log_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path log = dir / "frames.txt";
  // A window (on the offscreen video driver) so that frames are presented; flat out, 12 frames.
  const GameRun run = runGame("--level 1 --frames 12 --no-vsync --fps 0 --data-dir " +
                              (dir / "data").string() + " --frame-log " + log.string());
  ASSERT_EQ(run.code, 0) << run.out;
  const std::vector<Line> lines = readLog(log);
  ASSERT_EQ(lines.size(), 12u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].scene, "GameScene") << "line " << i;
    if (i > 0) {
      EXPECT_GE(lines[i].seconds, lines[i - 1].seconds) << "line " << i;
    }
  }
  EXPECT_GT(lines[0].seconds, 0.0);
  fs::remove_all(dir);
}

TEST_F(FrameLog, AFileThatCannotBeWrittenStopsTheStartWithAMessage) {
  const GameRun run = runGame("--level 1 --frames 2 --frame-log /nonexistent-folder/frames.txt");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("cannot write the frame log /nonexistent-folder/frames.txt"), std::string::npos)
      << run.out;
}

}  // namespace
