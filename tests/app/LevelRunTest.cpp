#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tiled/TmxGeometry.h"
#include "engine/tiled/TmxReader.h"

namespace {

struct Box {
  float left, bottom, right, top;
};

// The ground boxes of the bundled first level in world units (S = 7).
std::vector<Box> groundBoxes() {
  const std::string maps = HOPLANDS_SOURCE_MAPS;
  eng::TmxLoadResult r = eng::TmxReader::load(maps + "/level1.tmx", maps);
  std::vector<Box> out;
  if (!r.ok()) return out;
  for (const eng::TmxObject& o : r.map->objectGroup("physics")->objects) {
    const eng::TmxPoint p = eng::TmxGeometry::objectPosition(o.rect, 7);
    out.push_back({p.x, p.y - o.rect.height, p.x + o.rect.width, p.y});
  }
  return out;
}

struct Row {
  double x, y, vx, vy;
  int feet, dead;
};

std::vector<Row> readTrace(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
    if (f.size() < 13) continue;
    rows.push_back({std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), std::stoi(f[6]),
                    std::stoi(f[9])});
  }
  return rows;
}

// Running right through the first level for 20 seconds with a held jump every second: wherever the
// player stands on the ground without walking speed, a wall stands right in front of it. A stop
// anywhere else is a snag on the seam between two ground boxes.
TEST(LevelRun, HoldingRightAcrossTheFirstLevelNeverSnagsOnTheGround) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "/run20.txt", trace = dir + "/run20.csv";
  {
    std::ofstream s(script);
    s << "0 Right down\n";
    for (int f = 150; f < 1400; f += 50) s << f << " Space down\n" << f + 22 << " Space up\n";
  }
  const std::string cmd = std::string(HOPLANDS_BINARY) + " --headless --data-dir " + dir +
                          "/run20data --level 1 --frames 1400 --script " + script + " --trace " + trace +
                          " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::vector<Box> boxes = groundBoxes();
  ASSERT_GT(boxes.size(), 5u);
  const std::vector<Row> rows = readTrace(trace);
  ASSERT_GT(rows.size(), 900u);  // 20 s of play at 50 steps a second, less the start overlay

  int stops = 0;
  double furthest = 0;
  for (const Row& r : rows) {
    if (r.dead) break;
    furthest = std::max(furthest, r.x);
    const bool standing = r.feet > 0 && std::abs(r.vy) < 0.01;
    if (!standing || r.vx > 9) continue;
    bool wallAhead = false;
    for (const Box& b : boxes) wallAhead = wallAhead || (b.left - r.x > 0 && b.left - r.x < 0.7 && b.top > r.y + 0.1);
    EXPECT_TRUE(wallAhead) << "stopped on open ground at x " << r.x << ", y " << r.y;
    stops += !wallAhead;
    if (stops > 5) break;
  }
  EXPECT_GT(furthest, 100) << "the run should get past the first pipes and the hill";
}

}  // namespace
