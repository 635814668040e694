#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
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
  int feet, lifes, dead, score;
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
                    std::stoi(f[8]), std::stoi(f[9]), std::stoi(f[10])});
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
    for (const Box& b : boxes)
      wallAhead = wallAhead || (b.left - r.x > 0 && b.left - r.x < 0.7 && b.top > r.y + 0.1);
    EXPECT_TRUE(wallAhead) << "stopped on open ground at x " << r.x << ", y " << r.y;
    stops += !wallAhead;
    if (stops > 5) break;
  }
  EXPECT_GT(furthest, 100) << "the run should get past the first pipes and the hill";
}

struct LevelPlay {
  std::vector<Row> trace;
  nlohmann::json dump;
};

LevelPlay playLevel1(const std::string& name, const std::string& script, int frames) {
  const std::string dir = ::testing::TempDir() + "/" + name;
  const std::string cmd = "rm -rf " + dir + " && mkdir -p " + dir + " && " + HOPLANDS_BINARY +
                          " --headless --data-dir " + dir + " --level 1 --frames " + std::to_string(frames) +
                          (script.empty() ? "" : " --script " + script) + " --trace " + dir +
                          "/t.csv --dump-state " + dir + "/d.json 2>/dev/null";
  LevelPlay run;
  if (std::system(cmd.c_str()) != 0) return run;
  run.trace = readTrace(dir + "/t.csv");
  std::ifstream in(dir + "/d.json");
  run.dump = nlohmann::json::parse(in, nullptr, false);
  return run;
}

// A tour of the first level's opening by script: a coin block, a mushroom, a brick broken when
// big, a turtle stomped to a shell and kicked, and the shell that then takes both powers. The coin
// from the block is saved at once and stays saved after the death.
TEST(LevelRun, ScriptedTourStompsKicksBumpsBreaksAndKeepsTheCoinAfterDying) {
  const LevelPlay idle = playLevel1("tour_idle", "", 1500);
  const LevelPlay tour = playLevel1("tour", std::string(HOPLANDS_TEST_DATA) + "/level/level1_tour.txt", 1500);
  ASSERT_FALSE(tour.trace.empty());
  ASSERT_TRUE(tour.dump.is_object());
  ASSERT_TRUE(idle.dump.is_object());

  bool coinBlock = false, grew = false, stomped = false, hurtWhileStanding = false, died = false;
  for (size_t i = 1; i < tour.trace.size(); ++i) {
    const Row& prev = tour.trace[i - 1];
    const Row& r = tour.trace[i];
    coinBlock = coinBlock || (r.score == 50 && r.lifes == 1);
    grew = grew || r.lifes == 2;
    // A bounce off an enemy: falling in the air, then thrown up without touching the ground.
    stomped = stomped || (prev.feet == 0 && prev.vy < 0 && r.vy > 15 && r.x > 30 && r.x < 38);
    // The kicked shell comes back and hits the player, who is standing still on the ground.
    hurtWhileStanding = hurtWhileStanding || (stomped && prev.lifes == 2 && r.lifes == 1 && r.feet > 0);
    died = died || r.dead == 1;
  }
  EXPECT_TRUE(coinBlock);
  EXPECT_TRUE(grew);
  EXPECT_TRUE(stomped);
  EXPECT_TRUE(hurtWhileStanding);
  EXPECT_TRUE(died);
  // The brick broken when big is gone: one ground box and its hit trigger fewer than untouched.
  EXPECT_EQ(tour.dump["entities"]["Physics"].get<int>(), idle.dump["entities"]["Physics"].get<int>() - 1);
  EXPECT_EQ(tour.dump["entities"]["BlockTrigger"].get<int>(),
            idle.dump["entities"]["BlockTrigger"].get<int>() - 1);
  EXPECT_EQ(tour.dump["prefs"]["COINS"], 1);
}

}  // namespace
